/*
 * Runs the UI of a world: lays canvases out, turns touches and navigation input into presses,
 * drags, clicks and focus moves, and draws the screen canvases. Touches and the submit button both
 * go through Feed, which finds the graphic under a point with Raycast and then the nearest handler
 * at or above it. Drawing and hit testing share one tree walk, so what is drawn last is also hit
 * first. DrawOverlay records the output size that hit tests, drag thresholds and focus rectangles
 * then use. Callbacks may change fingers, focus or objects, so state is stored before a callback
 * runs and looked up again afterwards where it is still needed.
 */
#include "engine/ui/UiSystem.h"

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Accessibility.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// What the groups and clips above an object say.
struct WalkState {
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    UiRect clip;
};

// Depth first, in drawing order: `f(graphic, canvasRect, state)` for every enabled
// graphic of every active object.
template <typename F>
void Walk(GameObject& go, WalkState s, F&& f) {
    // An inactive object ends the walk for its whole subtree.
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
    // Groups are gathered before the graphics are visited, so a group also affects graphics on its
    // own object. Nested groups multiply: 0.5 inside 0.5 gives 0.25. Once a group stops blocking
    // raycasts, a group below it cannot turn that back on.
    for (auto& c : go.Components()) {
        auto* g = dynamic_cast<CanvasGroup*>(c.get());
        if (!g || !g->enabled()) continue;
        s.alpha *= g->alpha;
        s.blocks = s.blocks && g->blocksRaycasts;
    }
    RectTransform* rt = go.GetComponent<RectTransform>();
    UiRect rect = rt ? rt->CanvasRect() : UiRect{};
    if (rt)
        for (auto& c : go.Components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->IsDestroying())
                f(*g, rect, s);
    bool clips = false;
    for (auto& c : go.Components())
        if ((dynamic_cast<ScrollRect*>(c.get()) || dynamic_cast<RectMask*>(c.get())) && c->enabled())
            clips = true;
    // Set after the object's own graphics were visited, so the clip holds for its children and not
    // for itself. Nested clips narrow to what they have in common.
    if (rt && clips) {
        s.clip = s.clipped ? s.clip.Intersect(rect) : rect;
        s.clipped = true;
    }
    // The state is passed by value, so what one child's subtree adds does not reach its siblings.
    for (auto& child : go.Children()) Walk(*child, s, f);
}

// The focus's press is a finger no platform uses.
constexpr int kFocusFinger = 1000;
// How long a lost focus looks for where to go (real seconds).
constexpr double kRefocusSeconds = 0.5;

Vec2 DirectionOf(NavDirection d) {
    // Screen coordinates have y down, so up is negative. Directions without an axis, such as Next
    // or PageOn, give a zero vector.
    switch (d) {
        case NavDirection::Up:
            return {0, -1};
        case NavDirection::Down:
            return {0, 1};
        case NavDirection::Left:
            return {-1, 0};
        case NavDirection::Right:
            return {1, 0};
        default:
            return {};
    }
}

Canvas* RootCanvas(const GameObject& go) {
    Canvas* root = nullptr;
    // Goes on to the top and overwrites what it found, so the outermost canvas wins.
    for (const GameObject* p = &go; p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

}  // namespace

UiSystem& UiSystem::Of(World& world) {
    // Makes the system on first use and hooks its drawing into the render system once. The
    // callback holds a reference, and the world takes ownership of the system it refers to.
    if (auto* s = world.GetSystem<UiSystem>()) return *s;
    auto& ui = static_cast<UiSystem&>(world.AddSystem(std::make_unique<UiSystem>()));
    RenderSystem::Of(world).SetOverlay([&ui](DrawContext& ctx, int w, int h) { ui.DrawOverlay(ctx, w, h); });
    return ui;
}

UiSystem* UiSystem::Current() {
    return World::HasCurrent() ? World::Current().GetSystem<UiSystem>() : nullptr;
}

void UiSystem::Add(Canvas& canvas) {
    // Adding a canvas twice has no effect, so it is neither laid out nor drawn twice.
    for (auto& c : canvases)
        if (c.Get() == &canvas) return;
    canvases.emplace_back(&canvas);
}

std::vector<Canvas*> UiSystem::SortedCanvases(bool overlayOnly) const {
    std::vector<Canvas*> out;
    for (auto& ref : canvases) {
        Canvas* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled() || c->IsDestroying()) continue;
        if (overlayOnly && !c->IsOverlay()) continue;
        // A canvas inside another is drawn with it.
        GameObject* p = c->gameObject().Parent();
        bool nested = false;
        for (; p; p = p->Parent())
            if (p->GetComponent<Canvas>()) nested = true;
        // Leaving nested canvases out matters because the walk from the outer canvas already
        // reaches them; listed here too, they would be drawn and tested twice. Canvases that
        // compare equal keep the order in which they were added, since the sort is stable.
        if (!nested) out.push_back(c);
    }
    // Bottom first: world canvases under screen ones, then by layer and order.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->IsOverlay() != b->IsOverlay()) return !a->IsOverlay();
        if (!a->IsOverlay() && a->SortingLayerIndex() != b->SortingLayerIndex())
            return a->SortingLayerIndex() < b->SortingLayerIndex();
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

Graphic* UiSystem::Raycast(Vec2 p) const {
    auto sorted = SortedCanvases(false);
    Letterbox box = Letterbox::Fit(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // From the top canvas down, the reverse of drawing order. The first canvas with a hit ends the
    // search, so what lies under it gets nothing.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        Canvas* canvas = *it;
        Vec2 point;
        // The point has to be in the canvas's own coordinates before rectangles are compared. A
        // screen canvas converts it directly; a world canvas goes from window to reference to
        // world, and is passed over when there is no main camera.
        if (canvas->IsOverlay()) {
            point = canvas->ScreenToCanvas(p);
        } else {
            const Camera* camera = Camera::main();
            if (!camera) continue;
            Vec2 ref = box.WindowToReference(p);
            point = canvas->WorldToCanvas(camera->ScreenToWorldPoint(Vec3(ref)).XY());
        }
        Graphic* hit = nullptr;
        Walk(canvas->gameObject(), WalkState{}, [&](Graphic& g, const UiRect& r, const WalkState& s) {
            // A graphic that is not a target, or sits under a non-blocking group, lets the point
            // through to what is behind it. A part scrolled out of its clip cannot be hit either.
            if (!g.raycastTarget || !s.blocks) return;
            if (s.clipped && !s.clip.Contains(point)) return;
            if (g.HitTest(r, point)) hit = &g;  // later is on top
        });
        if (hit) return hit;
    }
    return nullptr;
}

// Climbs from the graphic through its parents to the nearest enabled component that implements H,
// so a press on a label reaches the button holding it. A null graphic gives null.
template <typename H>
Component* UiSystem::HandlerFor(Graphic* g) const {
    for (GameObject* go = g ? &g->gameObject() : nullptr; go; go = go->Parent())
        for (auto& c : go->Components())
            if (dynamic_cast<H*>(c.get()) && c->enabled() && !c->IsDestroying()) return c.get();
    return nullptr;
}

UiSystem::Finger* UiSystem::FindFinger(int id) {
    for (auto& f : fingers)
        if (f.id == id) return &f;
    return nullptr;
}

bool UiSystem::IsPointerOverControl(int fingerId) const {
    // A negative id asks about the fingers that are down, and one over a graphic is enough. An id
    // that is not down gives false.
    if (fingerId >= 0) {
        for (auto& f : fingers)
            if (f.id == fingerId) return Raycast(f.position) != nullptr;
        return false;
    }
    for (auto& f : fingers)
        if (Raycast(f.position)) return true;
    return false;
}

void UiSystem::Feed(int id, Phase phase, Vec2 position) {
    Finger* f = FindFinger(id);
    PointerEvent e;
    e.fingerId = id;
    e.position = position;
    if (phase == Phase::Down) {
        if (f) Feed(id, Phase::Up, f->position);  // a lost release: end the old press first
        fingers.push_back(Finger{id, position, position, {}, {}, {}, false});
        f = &fingers.back();
        e.pressPosition = position;
        Graphic* g = Raycast(position);
        Component* press = HandlerFor<PointerHandler>(g);
        Component* drag = HandlerFor<DragHandler>(g);
        // Press and drag are looked up separately and may be different components: a button inside
        // a scrolling list takes the press while the list waits as drag candidate.
        if (drag && dynamic_cast<DragHandler*>(drag)->AcceptsDrag()) f->dragCandidate.Reset(drag);
        if (press && dynamic_cast<PointerHandler*>(press)->AcceptsPointer()) {
            // Stored before the callback, and the finger is not touched after it: a callback that
            // feeds another finger could move the vector's elements and leave the pointer stale.
            f->pressed.Reset(press);
            dynamic_cast<PointerHandler*>(press)->OnPointerDown(e);
        }
        return;
    }
    if (!f) return;
    e.delta = position - f->position;
    e.pressPosition = f->pressPosition;
    f->position = position;
    if (phase == Phase::Move) {
        // Once a drag has begun, moves go straight to its handler and the threshold is no longer
        // asked about.
        if (auto* d = dynamic_cast<DragHandler*>(f->dragging.Get())) {
            d->OnDrag(e);
            return;
        }
        // The threshold is given at the reference height and scales with the output: at twice that
        // height the finger must travel twice as many pixels.
        float threshold = dragThreshold * screen.y / kReferenceHeight;
        if (f->dragCandidate && (position - f->pressPosition).Length() >= threshold) {
            // A drag that starts on a button takes the finger from it: no click.
            if (auto* p = dynamic_cast<PointerHandler*>(f->pressed.Get())) {
                f->pressed.Reset();
                p->OnPointerCancel(e);
            }
            // Found again because the cancel callback may have added or removed fingers.
            f = FindFinger(id);
            if (!f) return;
            auto* d = dynamic_cast<DragHandler*>(f->dragCandidate.Get());
            // The finger counts as dragging from here on, even if the candidate is gone, so its
            // release will not be handled as a fresh drag.
            f->dragging = f->dragCandidate;
            if (!d) return;
            d->OnBeginDrag(e);
            if (auto* again = dynamic_cast<DragHandler*>(f->dragging.Get())) again->OnDrag(e);
        }
        return;
    }
    // Up: the finger is forgotten before any callback, which may feed more.
    Finger done = *f;
    std::erase_if(fingers, [id](const Finger& x) { return x.id == id; });
    if (auto* d = dynamic_cast<DragHandler*>(done.dragging.Get())) {
        d->OnEndDrag(e);
        // A finger that was dragging ends its drag and gives no click.
        return;
    }
    if (auto* p = dynamic_cast<PointerHandler*>(done.pressed.Get())) {
        p->OnPointerUp(e);
        Graphic* g = Raycast(position);
        // A click needs the release to land on the same handler as the press; sliding off a button
        // before letting go gives only the up call. The extra test of the reference matters when
        // OnPointerUp destroyed the handler, since null would otherwise equal null over empty
        // space.
        if (HandlerFor<PointerHandler>(g) == done.pressed.Get() && done.pressed && p->AcceptsPointer())
            p->OnPointerClick(e);
    }
}

void UiSystem::BeginFrame() {
    // Layout comes first so that the hit tests for focus and touches below see current rectangles.
    ApplyLayout();
    InputSystem* input = World::Current().GetSystem<InputSystem>();
    if (!input) return;
    // Focus is updated before touches are fed, so a touch that begins in this frame has already
    // cleared the focus when its press arrives.
    UpdateFocus(*input);
    Letterbox box = Letterbox::Fit(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // Copied: callbacks may change what the input system holds.
    std::vector<Touch> touches = input->Touches();
    for (const Touch& t : touches) {
        // Touches arrive in reference coordinates, while Feed and Raycast work in window pixels.
        Vec2 p = box.ReferenceToWindow(t.position);
        switch (t.phase) {
            case TouchPhase::Began:
                Feed(t.fingerId, Phase::Down, p);
                break;
            case TouchPhase::Moved:
                Feed(t.fingerId, Phase::Move, p);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                Feed(t.fingerId, Phase::Up, p);
                break;
        }
    }
}

void UiSystem::ApplyLayout() {
    // Parents before children, so nested groups see their own size.
    for (auto& ref : canvases) {
        Canvas* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        for (auto* g : c->gameObject().GetComponentsInChildren<LayoutGroup>())
            if (g->enabled()) g->Apply();
    }
}

void UiSystem::AfterLateUpdate() {
    // References to destroyed canvases are dropped here, so canvases need not remove themselves
    // from the list.
    std::erase_if(canvases, [](const Ref<Canvas>& c) { return !c; });
    ApplyLayout();
}

void UiSystem::DrawCanvas(DrawContext& ctx, const Canvas& canvas) {
    UiPainter painter;
    painter.ctx = &ctx;
    painter.canvas = &canvas;
    // One painter serves the whole canvas, and its alpha and clip are set anew before every
    // graphic. The cast is needed because Walk takes a mutable object.
    Walk(const_cast<GameObject&>(canvas.gameObject()), WalkState{},
         [&](Graphic& g, const UiRect& r, const WalkState& s) {
             painter.alpha = s.alpha;
             painter.clipped = s.clipped;
             painter.clip = s.clip;
             g.Draw(painter, r);
         });
    // Drawn last, so the ring lies over the canvas's graphics.
    DrawFocus(painter, canvas);
}

void UiSystem::DrawOverlay(DrawContext& ctx, int width, int height) {
    // Kept for the input side: Raycast, the drag threshold and ScreenRect read this size until the
    // next draw.
    screen = {static_cast<float>(width), static_cast<float>(height)};
    // Screen canvases cover the whole output, the letterbox bars too, except those
    // that lie over the game: a dimmed backdrop stops where the scene does.
    SDL_Rect clip = ctx.clip;
    const SDL_Rect whole{0, 0, width, height};
    Letterbox box = Letterbox::Fit(width, height);
    const SDL_Rect view{static_cast<int>(std::lround(box.left)), static_cast<int>(std::lround(box.viewTop)),
                        static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.viewHeight))};
    ApplyLayout();
    for (Canvas* c : SortedCanvases(true)) {
        // The clip is set both on the context and on the renderer, so the two agree while the
        // canvas draws.
        ctx.clip = c->fitReference ? view : whole;
        if (ctx.renderer) SDL_RenderSetClipRect(ctx.renderer, &ctx.clip);
        DrawCanvas(ctx, *c);
    }
    if (ctx.renderer) SDL_RenderSetClipRect(ctx.renderer, nullptr);
    // The context gets back the clip it came with, while the renderer's clip has been switched
    // off.
    ctx.clip = clip;
}

}  // namespace engine

namespace engine {

Selectable* UiSystem::Focused() const {
    return dynamic_cast<Selectable*>(focused.Get());
}

void UiSystem::SetFocus(Selectable* control) {
    focused.Reset(control);
    // Remembers that a focus is wanted, which lets UpdateFocus look for a new place when this
    // control goes away. Setting null gives up that wish as well.
    keepFocus = control != nullptr;
}

// Finds the control's rectangle in window pixels. It returns false without a canvas, without a
// camera for a world canvas, or when the rectangle has no area.
bool UiSystem::ScreenRect(const Selectable& control, UiRect& out) const {
    auto* rt = control.GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
    if (!canvas) return false;
    UiRect r = rt->CanvasRect();
    Vec2 a, b;
    if (canvas->IsOverlay()) {
        a = canvas->CanvasToScreen(r.min);
        b = canvas->CanvasToScreen(r.max);
    } else {
        const Camera* camera = Camera::main();
        if (!camera) return false;
        Letterbox box = Letterbox::Fit(static_cast<int>(screen.x), static_cast<int>(screen.y));
        a = box.ReferenceToWindow(camera->WorldToScreenPoint(Vec3(canvas->CanvasToWorld(r.min))).XY());
        b = box.ReferenceToWindow(camera->WorldToScreenPoint(Vec3(canvas->CanvasToWorld(r.max))).XY());
    }
    // The corners are sorted again because a conversion may turn an axis round, and a rectangle
    // with min above max would count as empty.
    out = {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    return out.Size().x > 0 && out.Size().y > 0;
}

bool UiSystem::Reachable(const Selectable& control) const {
    if (!control.IsActiveAndEnabled() || control.IsDestroying() || !control.IsInteractable() ||
        !control.navigable)
        return false;
    UiRect r;
    if (!ScreenRect(control, r)) return false;
    // What a tap at its centre would press: the nearest control at or above the graphic hit.
    Graphic* hit = Raycast(r.Center());
    // The first object with a Selectable decides. An icon on the button leads up to the button,
    // but a panel over it leads elsewhere, and the button counts as covered.
    for (GameObject* go = hit ? &hit->gameObject() : nullptr; go; go = go->Parent())
        if (go->GetComponent<Selectable>()) return go == &control.gameObject();
    return false;
}

std::vector<Selectable*> UiSystem::FocusCandidates() const {
    struct Item {
        Selectable* control;
        UiRect rect;
    };
    std::vector<Item> items;
    for (Canvas* canvas : SortedCanvases(false))
        for (Selectable* s : canvas->gameObject().GetComponentsInChildren<Selectable>()) {
            UiRect r;
            if (Reachable(*s) && ScreenRect(*s, r)) items.push_back({s, r});
        }
    // Reading order: rows from the top (a row holds what overlaps the first one's middle), then left to
    // right.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.rect.Center().y < b.rect.Center().y; });
    std::vector<Selectable*> out;
    for (size_t i = 0; i < items.size();) {
        size_t end = i + 1;
        // Take centres at y 20, 30 and 70 with tops at 0, 10 and 50. The row's middle is 20, so
        // the second control (top 10) joins the first, and the third (top 50) starts a new row.
        // Each row is then sorted by x.
        float rowMiddle = items[i].rect.Center().y;
        while (end < items.size() && items[end].rect.min.y <= rowMiddle) ++end;
        std::stable_sort(items.begin() + static_cast<long>(i), items.begin() + static_cast<long>(end),
                         [](const Item& a, const Item& b) { return a.rect.Center().x < b.rect.Center().x; });
        for (size_t k = i; k < end; ++k) out.push_back(items[k].control);
        i = end;
    }
    return out;
}

int UiSystem::ClaimPaging(std::function<void(int)> onPage) {
    // Ids start at 1, and the counter is shared by every UiSystem. The claim made last receives
    // the page steps; releasing it hands them back to the one before.
    static int lastId = 0;
    pagingClaims.emplace_back(++lastId, std::move(onPage));
    return lastId;
}

void UiSystem::ReleasePaging(int id) {
    std::erase_if(pagingClaims, [id](const auto& c) { return c.first == id; });
}

void UiSystem::Page(int step) {
    if (pagingClaims.empty()) return;
    auto onPage = pagingClaims.back().second;  // it may release its claim
    onPage(step);
}

void UiSystem::Navigate(NavDirection direction) {
    // Paging leaves the focus alone and goes to the newest claim.
    if (direction == NavDirection::PageBack || direction == NavDirection::PageOn) {
        Page(direction == NavDirection::PageBack ? -1 : 1);
        return;
    }
    std::vector<Selectable*> candidates = FocusCandidates();
    if (candidates.empty()) return;
    Selectable* current = Focused();
    auto at = std::find(candidates.begin(), candidates.end(), current);
    // With no focus, or one that is no longer a candidate, the first step just enters the list: at
    // its end for Previous, at its start for the rest.
    if (!current || at == candidates.end()) {
        SetFocus(direction == NavDirection::Previous ? candidates.back() : candidates.front());
        return;
    }
    if (direction == NavDirection::Next || direction == NavDirection::Previous) {
        long n = static_cast<long>(candidates.size());
        long i = at - candidates.begin();
        // Stepping back adds n - 1 so the index stays positive before the remainder: with 3
        // controls, Previous from 0 gives 2 % 3 = 2, the last one.
        i = (i + (direction == NavDirection::Next ? 1 : n - 1)) % n;
        SetFocus(candidates[static_cast<size_t>(i)]);
        return;
    }
    Vec2 d = DirectionOf(direction);
    bool horizontal = d.x != 0;
    UiRect from;
    ScreenRect(*current, from);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* c : candidates) {
        if (c == current) continue;
        UiRect to;
        ScreenRect(*c, to);
        Vec2 offset = to.Center() - from.Center();
        float along = offset.x * d.x + offset.y * d.y;
        if (along <= 0.5f) continue;  // not in that direction
        // The gap to cross, and how far off to the side it lies (0 when the two overlap sideways).
        float gap = horizontal ? (d.x > 0 ? to.min.x - from.max.x : from.min.x - to.max.x)
                               : (d.y > 0 ? to.min.y - from.max.y : from.min.y - to.max.y);
        float side = horizontal ? std::max({0.0f, to.min.y - from.max.y, from.min.y - to.max.y})
                                : std::max({0.0f, to.min.x - from.max.x, from.min.x - to.max.x});
        float offCentre = std::abs(horizontal ? offset.y : offset.x);
        // The lowest score wins, and a tie keeps the earlier candidate. Going right from x 0..100,
        // y 0..40: a control at x 120..220 in the same row scores 20 + 0 + 0 + 1.2 = 21.2. One at
        // x 110..210, y 60..100 scores 10 + 40 + 6 + 1.1 = 57.1, so the one straight ahead is
        // taken although its gap is wider.
        float score = std::max(0.0f, gap) + 2 * side + 0.1f * offCentre + 0.01f * along;
        if (!best || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    // Left or right with nothing further that way turns the page; up and down simply stay put.
    if (best)
        SetFocus(best);
    else if (horizontal)
        Page(d.x < 0 ? -1 : 1);
}

void UiSystem::UpdateFocus(InputSystem& input) {
    Selectable* current = Focused();
    if (current && !Reachable(*current)) {
        // The lost control goes on a history of at most 16, oldest dropped first, so the focus can
        // come back when the panel over it closes.
        focusHistory.emplace_back(current);
        if (focusHistory.size() > 16) focusHistory.erase(focusHistory.begin());
        focused.Reset();
        // Still there but covered: a panel opened over it, so the focus may go into the panel.
        // Gone (hidden, locked, a new scene): only back to an earlier control.
        refocusIntoNew =
            current->IsActiveAndEnabled() && !current->IsDestroying() && current->IsInteractable();
        refocusUntil = Time::unscaledTime + kRefocusSeconds;
    }
    for (const Touch& t : input.Touches())
        if (t.phase == TouchPhase::Began) {
            focused.Reset();
            focusHistory.clear();
            // A touch ends focus navigation: without this flag the search below would bring the
            // focus back under the player's finger.
            keepFocus = false;
        }
    // Tried for a moment, since a panel may take a frame or two to come in.
    if (!Focused() && keepFocus && Time::unscaledTime <= refocusUntil) {
        std::erase_if(focusHistory, [](const Ref<Component>& c) { return !c; });
        // Newest first. Taking entry i cuts the list there: from A, B, C with C out of reach and B
        // reachable, B gets the focus and just A remains.
        for (size_t i = focusHistory.size(); i-- > 0;)
            if (auto* s = dynamic_cast<Selectable*>(focusHistory[i].Get()); s && Reachable(*s)) {
                focused.Reset(s);
                focusHistory.resize(i);
                break;
            }
        // Reached when no earlier control can be used. The first candidate in reading order is
        // taken, but only if the lost control was covered and not gone.
        if (!Focused() && refocusIntoNew) {
            std::vector<Selectable*> candidates = FocusCandidates();
            if (!candidates.empty()) focused.Reset(candidates.front());
        }
    }

    for (NavDirection d : input.Navigation()) Navigate(d);
    // The held direction: the stick's larger axis once past the dead zone.
    Vec2 stick = input.Stick();
    int held = -1;
    if (stick.Length() >= navigationDeadZone) {
        if (std::abs(stick.x) >= std::abs(stick.y))
            held = static_cast<int>(stick.x > 0 ? NavDirection::Right : NavDirection::Left);
        else
            held = static_cast<int>(stick.y > 0 ? NavDirection::Down : NavDirection::Up);
    }
    // A change of direction acts at once and restarts the timer; letting the stick go resets it
    // too. Holding on then repeats: with a delay of 0.4 and an interval of 0.1, steps fall due at
    // 0.4, 0.5 and 0.6, at most one a frame.
    if (held != heldDirection) {
        heldDirection = held;
        heldFor = 0;
        nextRepeat = repeatDelay;
        if (held >= 0) Navigate(static_cast<NavDirection>(held));
    } else if (held >= 0) {
        heldFor += Time::unscaledDeltaTime;
        if (heldFor >= nextRepeat) {
            Navigate(static_cast<NavDirection>(held));
            nextRepeat += repeatInterval;  // on a fixed beat, whatever the frame times
        }
    }

    if (input.SubmitDown() && !submitting) {
        UiRect r;
        if (Selectable* f = Focused(); f && ScreenRect(*f, r)) {
            submitting = true;
            // The place is kept for the release, so down and up meet at the same point even if the
            // focus moves in between. Going through Feed gives the control the same press and
            // click as a finger would.
            submitAt = r.Center();
            Feed(kFocusFinger, Phase::Down, submitAt);
        }
    }
    if (input.SubmitUp() && submitting) {
        submitting = false;
        Feed(kFocusFinger, Phase::Up, submitAt);
    }
    input.SetFocusShown(Focused() != nullptr);
}

void UiSystem::DrawFocus(UiPainter& painter, const Canvas& canvas) const {
    Selectable* f = Focused();
    // Every drawn canvas calls this, but the ring belongs to the outermost canvas above the
    // control, so it is drawn once.
    if (!f || !f->IsActiveAndEnabled() || RootCanvas(f->gameObject()) != &canvas) return;
    auto* rt = f->GetComponent<RectTransform>();
    if (!rt) return;
    UiRect r = rt->CanvasRect();
    // A dark line inside a bright one, so it shows on light panels and dark scenes alike.
    float alpha = 1;
    // The ring pulses between 0.6 and 1.0 of its alpha, about once in 1.26 seconds; with reduced
    // motion it stays at 1.
    if (!Accessibility::ReduceMotion())
        alpha = 0.8f + 0.2f * std::cos(static_cast<float>(Time::unscaledTime) * 5.0f);
    auto ring = [&](float inset, float width, Color color) {
        color.a *= alpha;
        UiRect o{{r.min.x - inset - width, r.min.y - inset - width},
                 {r.max.x + inset + width, r.max.y + inset + width}};
        UiRect i{{r.min.x - inset, r.min.y - inset}, {r.max.x + inset, r.max.y + inset}};
        // Top and bottom strips span the full width and the side strips fit between them. With no
        // overlap at the corners, a translucent colour is not laid down twice.
        painter.Fill({{o.min.x, o.min.y}, {o.max.x, i.min.y}}, color);
        painter.Fill({{o.min.x, i.max.y}, {o.max.x, o.max.y}}, color);
        painter.Fill({{o.min.x, i.min.y}, {i.min.x, i.max.y}}, color);
        painter.Fill({{i.max.x, i.min.y}, {o.max.x, i.max.y}}, color);
    };
    // Clears what the last graphic left in the painter, so a faded group or a scroll clip does not
    // dim or cut the ring.
    painter.alpha = 1;
    painter.clipped = false;
    // The dark line covers 6 to 13 units outside the control and the bright one 13 to 22, so they
    // touch without a gap.
    ring(6, 7, Color{0.106f, 0.122f, 0.231f, 1});  // #1B1F3B
    ring(13, 9, Color{1, 0.824f, 0.247f, 1});      // #FFD23F
}

}  // namespace engine
