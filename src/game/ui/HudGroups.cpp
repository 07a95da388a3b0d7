/*
 * Building blocks for level HUDs: panels and pop-ups shown through a HudLayout, gun offers,
 * left-handed mirroring, placing elements over canvas or world points, and a fading toast. The
 * pop-ups take their objects through the layout's Need, and a step whose object comes back null is
 * skipped while the rest go on. A gun offer runs in two steps: Template picks and checks the gun,
 * then Offer fills the pop-up with it and opens it.
 */
#include "game/ui/HudGroups.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/shooting/GunBase.h"
#include "game/state/Localisation.h"

namespace zantrope {

void HudLayout::Missing(std::string_view field) {
    // The set remembers each name, so a field asked for on every frame is logged only the first
    // time.
    if (!reported.insert(std::string(field)).second) return;
    engine::Log::Error("{}: {}.{} is not set in the layout; what it shows is left out", objectName, hudClass,
                       field);
}

void HudLayout::Show(const engine::Ref<engine::GameObject>& panel, std::string_view field, bool shown) {
    if (engine::GameObject* go = Need(panel, field)) go->SetActive(shown);
}

std::string HudWords(std::string_view key) {
    const std::string text = Localisation::GetString(key);
    // Texts go through the formatter with no arguments: a doubled brace shows as one.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // Skips the second brace of a pair: "{{x}}" comes out as "{x}", "{{{{" as "{{", and a lone
        // brace is kept.
        if ((text[i] == '{' || text[i] == '}') && i + 1 < text.size() && text[i + 1] == text[i]) ++i;
    }
    return out;
}

// Reflects the element about its parent's vertical centre line. Anchors 0.7 to 0.9 with pivot 1
// and x -40 become 0.1 to 0.3 with pivot 0 and x 40. A second call restores the original.
void MirrorAcross(engine::RectTransform& rect) {
    // Saved first, because the next line overwrites it and the right anchor still needs it.
    const float min = rect.anchorMin.x;
    rect.anchorMin.x = 1 - rect.anchorMax.x;
    rect.anchorMax.x = 1 - min;
    rect.pivot.x = 1 - rect.pivot.x;
    rect.anchoredPosition.x = -rect.anchoredPosition.x;
}

namespace {

// Searches depth first, so a match deep under an early child wins over a later sibling. The root
// itself is not tested, and an object being destroyed is passed over with everything below it.
engine::GameObject* Named(engine::GameObject& root, std::string_view name) {
    for (auto& child : root.Children()) {
        if (child->IsDestroying()) continue;
        if (child->name == name) return child.get();
        if (engine::GameObject* found = Named(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void HandedLayout::Follow(engine::GameObject& root, std::span<const std::string_view> names,
                          bool leftHanded) {
    // Mirroring is its own inverse, so running it again for the same hand would undo it. This
    // check also makes repeated calls cheap.
    if (leftHanded == mirrored) return;
    for (std::string_view name : names) {
        engine::GameObject* box = Named(root, name);
        auto* rect = box ? box->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) {
            engine::Log::Error("{}: no box \"{}\" to put on the other side for a left-handed player",
                               root.name, name);
            continue;
        }
        MirrorAcross(*rect);
    }
    // Set even when a box was missing: otherwise the next call would flip the boxes already moved
    // back again.
    mirrored = leftHanded;
}

std::string PropCountText(int count) {
    return "x" + std::to_string(count);
}

GunBase* GunOffer::Template(const std::vector<engine::TemplateRef>& guns, int index, HudLayout& layout,
                            std::string_view field) {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (index < 0 || static_cast<size_t>(index) >= guns.size()) {
        engine::Log::Error("{}: {}.{} has no gun {} (it lists {}); no gun is offered", layout.objectName,
                           layout.hudClass, field, index, guns.size());
        return nullptr;
    }
    const std::string& path = guns[static_cast<size_t>(index)].path;
    const engine::GameObject* prototype = engine::Resources::Load(path);
    GunBase* gun = prototype ? prototype->GetComponent<GunBase>() : nullptr;
    if (!gun)
        engine::Log::Error("{}: {}.{} {} ({}) is not a gun template; no gun is offered", layout.objectName,
                           layout.hudClass, field, index, path);
    return gun;
}

void GunOffer::Offer(GunBase& gun, HudLayout& layout, const char* popField, const char* imageField,
                     const char* titleField, const char* desField) {
    if (engine::Image* picture = layout.Need(image, imageField)) picture->sprite = gun.GunSkin;
    if (engine::Text* t = layout.Need(title, titleField)) t->text = gun.GunName;
    if (engine::Text* d = layout.Need(des, desField)) d->text = gun.Gundes;
    // Holds the gun passed in, not a copy, and Close leaves it set.
    offered = &gun;
    layout.Show(pop, popField, true);
}

void GunOffer::Close(HudLayout& layout, const char* popField) {
    layout.Show(pop, popField, false);
}

bool GunOffer::IsOpen() const {
    return pop && pop->activeSelf();
}

void GiftPopup::Open(bool videoLoaded, HudLayout& layout, const char* popField, const char* buttonField) {
    layout.Show(pop, popField, true);
    // The pop-up opens either way; until the video is loaded its button is there but cannot be
    // pressed.
    if (engine::Button* open = layout.Need(openButton, buttonField)) open->interactable = videoLoaded;
}

void GiftPopup::Close(HudLayout& layout, const char* popField) {
    layout.Show(pop, popField, false);
}

void GiftPopup::DisableOpen(HudLayout& layout, const char* buttonField) {
    if (engine::Button* open = layout.Need(openButton, buttonField)) open->interactable = false;
}

bool GiftPopup::IsOpen() const {
    return pop && pop->activeSelf();
}

// Gives the anchored position that would bring the element's centre to canvasPoint, without moving
// it. With a canvas scale of 1 and an own scale of 0.5 the parent scale is 2, so a point 30 units
// to the right adds 15 to x.
engine::Vec2 AnchoredPositionFor(const engine::RectTransform& rect, engine::Vec2 canvasPoint) {
    engine::UiRect laid;
    engine::RectTransform::Mapping toCanvas;
    rect.Resolve(laid, toCanvas);
    // Anchored positions are in the parent's units: the element's own scale is taken out.
    const engine::Vec3 own = rect.transform().localScale;
    // A zero scale would mean dividing by zero, so the element keeps its present position.
    if (own.x == 0 || own.y == 0) return rect.anchoredPosition;
    const engine::Vec2 parentScale{toCanvas.scale.x / own.x, toCanvas.scale.y / own.y};
    if (parentScale.x == 0 || parentScale.y == 0) return rect.anchoredPosition;
    const engine::Vec2 centre = rect.CanvasRect().Center();
    return {rect.anchoredPosition.x + (canvasPoint.x - centre.x) / parentScale.x,
            rect.anchoredPosition.y + (canvasPoint.y - centre.y) / parentScale.y};
}

// Moves the element so that its pivot, not its centre, lands on the world point. Without a
// RectTransform, a main camera or a canvas it stays where it is.
void PlaceOverWorldPoint(engine::GameObject& element, engine::Vec3 world) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    engine::Camera* camera = engine::Camera::main();
    if (!rect || !camera) return;
    engine::Canvas* canvas = rect->GetCanvas();
    if (!canvas) return;
    // World -> reference pixels -> the output's pixels (letterbox) -> canvas units.
    engine::Vec3 reference = camera->WorldToScreenPoint(world);
    engine::UiSystem* ui = engine::UiSystem::Current();
    // With no UI system running, the reference size stands in for the output's.
    engine::Vec2 screen =
        ui ? ui->ScreenSize() : engine::Vec2{engine::kReferenceWidth, engine::kReferenceHeight};
    engine::Letterbox box = engine::Letterbox::Fit(static_cast<int>(screen.x), static_cast<int>(screen.y));
    engine::Vec2 target = canvas->ScreenToCanvas(box.ReferenceToWindow(reference.XY()));
    engine::UiRect layout;
    engine::RectTransform::Mapping toCanvas;
    rect->Resolve(layout, toCanvas);
    engine::UiRect now = rect->CanvasRect();
    // The pivot is a fraction of the laid-out box: from x 100 to 300 with pivot 0.25 it lies at
    // 150.
    engine::Vec2 pivot{now.min.x + now.Size().x * rect->pivot.x, now.min.y + now.Size().y * rect->pivot.y};
    if (toCanvas.scale.x == 0 || toCanvas.scale.y == 0) return;
    rect->anchoredPosition.x += (target.x - pivot.x) / toCanvas.scale.x;
    rect->anchoredPosition.y += (target.y - pivot.y) / toCanvas.scale.y;
}

// Fades the toast and its text in together over 0.5 s, holds, fades both out and switches the
// object off; a hold of 2 takes 3 s in all.
void FadeToast(engine::Image& toast, float hold) {
    engine::GameObject& go = toast.gameObject();
    engine::Text* text = go.GetComponentInChildren<engine::Text>(true);
    // Ends fades left from an earlier showing, which would otherwise pull against the new ones.
    engine::Tweens::Kill(&toast);
    if (text) engine::Tweens::Kill(text);
    go.SetActive(true);
    // The callback runs later, when the toast may be gone, so it holds a Ref it can test and not a
    // bare pointer.
    engine::Ref<engine::GameObject> object(&go);
    engine::Sequence& seq = engine::Tweens::NewSequence();
    seq.Append(engine::UiTweens::Fade(toast, 1, 0.5f));
    if (text) seq.Join(engine::UiTweens::Fade(*text, 1, 0.5f));
    if (hold > 0) seq.AppendInterval(hold);
    seq.Append(engine::UiTweens::Fade(toast, 0, 0.5f));
    if (text) seq.Join(engine::UiTweens::Fade(*text, 0, 0.5f));
    seq.AppendCallback([object] {
        if (engine::GameObject* g = object.Get()) g->SetActive(false);
    });
    // Ties the whole sequence to the toast, so that the Kill at the start of a repeat showing also
    // stops this one's closing callback.
    seq.SetTarget(&toast);
}

}  // namespace zantrope
