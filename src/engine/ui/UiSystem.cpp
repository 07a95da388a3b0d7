#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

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
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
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
    if (rt && clips) {
        s.clip = s.clipped ? s.clip.Intersect(rect) : rect;
        s.clipped = true;
    }
    for (auto& child : go.Children()) Walk(*child, s, f);
}

}  // namespace

UiSystem& UiSystem::Of(World& world) {
    if (auto* s = world.GetSystem<UiSystem>()) return *s;
    auto& ui = static_cast<UiSystem&>(world.AddSystem(std::make_unique<UiSystem>()));
    RenderSystem::Of(world).SetOverlay([&ui](DrawContext& ctx, int w, int h) { ui.DrawOverlay(ctx, w, h); });
    return ui;
}

UiSystem* UiSystem::Current() {
    return World::HasCurrent() ? World::Current().GetSystem<UiSystem>() : nullptr;
}

void UiSystem::Add(Canvas& canvas) {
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
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        Canvas* canvas = *it;
        Vec2 point;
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
            if (!g.raycastTarget || !s.blocks) return;
            if (s.clipped && !s.clip.Contains(point)) return;
            if (g.HitTest(r, point)) hit = &g;  // later is on top
        });
        if (hit) return hit;
    }
    return nullptr;
}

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
        if (drag && dynamic_cast<DragHandler*>(drag)->AcceptsDrag()) f->dragCandidate.Reset(drag);
        if (press && dynamic_cast<PointerHandler*>(press)->AcceptsPointer()) {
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
        if (auto* d = dynamic_cast<DragHandler*>(f->dragging.Get())) {
            d->OnDrag(e);
            return;
        }
        float threshold = dragThreshold * screen.y / kReferenceHeight;
        if (f->dragCandidate && (position - f->pressPosition).Length() >= threshold) {
            // A drag that starts on a button takes the finger from it: no click.
            if (auto* p = dynamic_cast<PointerHandler*>(f->pressed.Get())) {
                f->pressed.Reset();
                p->OnPointerCancel(e);
            }
            f = FindFinger(id);
            if (!f) return;
            auto* d = dynamic_cast<DragHandler*>(f->dragCandidate.Get());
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
        return;
    }
    if (auto* p = dynamic_cast<PointerHandler*>(done.pressed.Get())) {
        p->OnPointerUp(e);
        Graphic* g = Raycast(position);
        if (HandlerFor<PointerHandler>(g) == done.pressed.Get() && done.pressed && p->AcceptsPointer())
            p->OnPointerClick(e);
    }
}

void UiSystem::BeginFrame() {
    ApplyLayout();
    InputSystem* input = World::Current().GetSystem<InputSystem>();
    if (!input) return;
    // This frame's input, even when the input system was added after this one.
    input->BeginFrame();
    Letterbox box = Letterbox::Fit(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // Copied: callbacks may change what the input system holds.
    std::vector<Touch> touches = input->Touches();
    for (const Touch& t : touches) {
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
    std::erase_if(canvases, [](const Ref<Canvas>& c) { return !c; });
    ApplyLayout();
}

void UiSystem::DrawCanvas(DrawContext& ctx, const Canvas& canvas) {
    UiPainter painter;
    painter.ctx = &ctx;
    painter.canvas = &canvas;
    Walk(const_cast<GameObject&>(canvas.gameObject()), WalkState{},
         [&](Graphic& g, const UiRect& r, const WalkState& s) {
             painter.alpha = s.alpha;
             painter.clipped = s.clipped;
             painter.clip = s.clip;
             g.Draw(painter, r);
         });
}

void UiSystem::DrawOverlay(DrawContext& ctx, int width, int height) {
    screen = {static_cast<float>(width), static_cast<float>(height)};
    // Screen canvases cover the whole output, the letterbox bars too.
    SDL_Rect clip = ctx.clip;
    ctx.clip = {0, 0, width, height};
    ApplyLayout();
    for (Canvas* c : SortedCanvases(true)) DrawCanvas(ctx, *c);
    ctx.clip = clip;
}

}  // namespace engine
