#pragma once

// What both HUD families do the same way: prop counters, the prop, gun and gift
// pop-ups, the fading toast, placing an element over the world and listening for the
// gift event. Plain groups of layout references with their behaviour; they need no
// scene to be tested, and each HUD registers their fields under its own layout names.

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"

#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace zantrope {

class GunBase;

// Hands out a HUD's layout references; one left unset is logged once, naming the
// HUD and the field, and what it would show is left out.
class HudLayout {
public:
    explicit HudLayout(std::string hudClass = "HUD") : hudClass(std::move(hudClass)) {}
    // A copy (an instantiated template) has reported nothing yet.
    HudLayout(const HudLayout& other) : hudClass(other.hudClass), objectName(other.objectName) {}
    HudLayout& operator=(const HudLayout& other) {
        hudClass = other.hudClass;
        objectName = other.objectName;
        reported.clear();
        return *this;
    }

    template <typename T>
    T* Need(const engine::Ref<T>& ref, std::string_view field) {
        if (T* t = ref.Get()) return t;
        Missing(field);
        return nullptr;
    }
    void Missing(std::string_view field);
    void Show(const engine::Ref<engine::GameObject>& panel, std::string_view field, bool shown);

    std::string hudClass;
    std::string objectName;  // the HUD's object, named in the messages

private:
    std::unordered_set<std::string> reported;
};

// A localised word as the HUDs show it: doubled braces read as one.
std::string HudWords(std::string_view key);

// A box put on the other side of its parent: its anchors, pivot and offset mirrored about
// the parent's vertical middle. Twice gives the box back as it was.
void MirrorAcross(engine::RectTransform& rect);

// The boxes a left-handed player wants on the other side (the prop buttons, the bullet
// counter), by name anywhere under the HUD's root. Follows the stored setting, so a change
// in the settings shows at once.
class HandedLayout {
public:
    void Follow(engine::GameObject& root, std::span<const std::string_view> names, bool leftHanded);
    bool Mirrored() const { return mirrored; }

private:
    bool mirrored = false;
};

// "x" and the count with no space, as the prop buttons show it.
std::string PropCountText(int count);

// The three prop counters' texts.
struct PropCounters {
    engine::Ref<engine::Text> bull, bomb, laser;
};

// The three prop pop-ups (infinite bullets, bomb, laser).
struct PropPopups {
    engine::Ref<engine::GameObject> bull, bomb, laser;
};

// The gun pop-up: the offered gun's picture, name and description.
struct GunOffer {
    engine::Ref<engine::GameObject> pop;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> title, des;
    engine::Ref<GunBase> offered;  // a template's gun

    // The gun of guns[index]; null (logged, naming `field`) outside the list or for a
    // template that is not a gun.
    static GunBase* Template(const std::vector<engine::TemplateRef>& guns, int index, HudLayout& layout,
                             std::string_view field);
    // Dresses the pop-up with the gun, remembers it and opens the pop-up.
    void Offer(GunBase& gun, HudLayout& layout, const char* popField, const char* imageField,
               const char* titleField, const char* desField);
    void Close(HudLayout& layout, const char* popField);
    bool IsOpen() const;
};

// The gift pop-up with its open button.
struct GiftPopup {
    engine::Ref<engine::GameObject> pop;
    engine::Ref<engine::Button> openButton;

    // Opens the pop-up; the open button works only with a rewarded video to show.
    void Open(bool videoLoaded, HudLayout& layout, const char* popField, const char* buttonField);
    void Close(HudLayout& layout, const char* popField);
    void DisableOpen(HudLayout& layout, const char* buttonField);
    bool IsOpen() const;
};

// The anchored position that puts `rect`'s centre on a point of the canvas; its own
// position when it is not laid out on one.
engine::Vec2 AnchoredPositionFor(const engine::RectTransform& rect, engine::Vec2 canvasPoint);

// Moves a UI element's pivot over a world point as the main camera shows it (through
// the letterbox to the element's canvas).
void PlaceOverWorldPoint(engine::GameObject& element, engine::Vec3 world);

// Subscribes a HUD's gift pop-up to ShowGiftEvent, or unsubscribes it, once each way.
template <typename Hud>
void ListenForGifts(Hud* hud, void (Hud::*handler)(const Events::Event&), bool& listening, bool on) {
    if (on == listening) return;
    listening = on;
    GameEvents::Subscribe<Events::ShowGiftEvent>(on, hud, handler);
}

// Fades a toast picture and its child text in over 0.5 s, holds `hold` seconds,
// fades both out over 0.5 s and hides the toast. A toast already running restarts.
void FadeToast(engine::Image& toast, float hold);

}  // namespace zantrope
