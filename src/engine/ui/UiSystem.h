#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Canvas;
class Component;
class Graphic;
class InputSystem;
class Selectable;
struct UiPainter;
struct DrawContext;

// A pointer or finger as the controls hear it. Positions are output pixels
// (origin top left, y down), as the UI system's screen has them.
struct PointerEvent {
    int fingerId = 0;
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
};

// Controls that take presses: buttons, toggles.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Whether it takes the pointer now (interactable, not under a closed group).
    virtual bool AcceptsPointer() const = 0;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Released over the control it was pressed on, with no drag between.
    virtual void OnPointerClick(const PointerEvent&) {}
    // Another control took the finger (a drag began): no click will come.
    virtual void OnPointerCancel(const PointerEvent&) {}
};

// Controls that take drags: scroll views.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual bool AcceptsDrag() const = 0;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

// The event system and the UI's frame: lays out groups, routes every finger to
// the topmost control that takes it (press, release, click, drag), and draws
// the screen canvases over the scene.
class UiSystem : public WorldSystem {
public:
    int Order() const override { return SystemOrder::Ui; }
    // The world's UI system, added if it has none.
    static UiSystem& Of(World& world);
    // The current world's, or null if it has none.
    static UiSystem* Current();

    void Add(Canvas& canvas);

    // Output pixels of the screen the canvases cover (the reference screen until a
    // renderer tells otherwise).
    Vec2 ScreenSize() const { return screen; }
    void SetScreenSize(Vec2 size) { screen = size; }

    // The topmost graphic that takes raycasts at output pixel `p`, or null.
    Graphic* Raycast(Vec2 p) const;
    // Whether finger `fingerId` (-1: the pointer, any finger down) is over a control now.
    bool IsPointerOverControl(int fingerId = -1) const;

    // Feeds one finger's phase by hand (tests); BeginFrame feeds the input system's.
    enum class Phase { Down, Move, Up };
    void Feed(int fingerId, Phase phase, Vec2 position);

    void BeginFrame() override;
    void AfterLateUpdate() override;
    // Draws the screen canvases, lowest sorting order first, over the whole output.
    void DrawOverlay(DrawContext& ctx, int width, int height);
    // Draws one canvas's tree.
    void DrawCanvas(DrawContext& ctx, const Canvas& canvas);
    // Applies every layout group (children before they are drawn or hit).
    void ApplyLayout();

    // Focus for keys and controllers: among the controls a tap at their centre would reach
    // (active, interactable, navigable, not covered by a panel over them), the nearest in the
    // pressed direction by their screen rectangles. It starts on nothing and appears on the
    // first move (on the first control in reading order). A control that can no longer be
    // reached loses it: it goes back to the latest earlier control that can be reached again
    // (a closed panel's opener); a control that was covered (a panel opened over it) sends it
    // to the first control that can be reached now; otherwise it is gone until the next move.
    // A finger or the mouse going down hides it until the next move. A submit press taps the focused
    // control through the same press, release and click a finger gives.
    Selectable* Focused() const;
    // Null hides it.
    void SetFocus(Selectable* control);
    void Navigate(NavDirection direction);
    // Page turns go to the newest claim (step -1 back, +1 on): Page Up / Page Down and the
    // shoulder buttons, and a left or right move that finds no control that way. Unclaimed,
    // they do nothing.
    int ClaimPaging(std::function<void(int step)> onPage);
    void ReleasePaging(int id);
    // Every control the focus may go to now, in reading order.
    std::vector<Selectable*> FocusCandidates() const;
    // A control's rectangle in output pixels (origin top left, y down); false if it has none.
    bool ScreenRect(const Selectable& control, UiRect& out) const;

    // The held direction moves once it leaves this much of the stick's travel, then again after
    // `repeatDelay` and every `repeatInterval` seconds of real time while held.
    float navigationDeadZone = 0.5f;
    float repeatDelay = 0.4f;
    float repeatInterval = 0.12f;

    // Drag begins once a finger moves this far from where it went down (output pixels,
    // at the reference screen's size).
    float dragThreshold = 10;

private:
    struct Finger {
        int id = 0;
        Vec2 position, pressPosition;
        Ref<Component> pressed;   // a PointerHandler
        Ref<Component> dragging;  // a DragHandler
        Ref<Component> dragCandidate;
        bool dragged = false;
    };
    Finger* FindFinger(int id);
    std::vector<Canvas*> SortedCanvases(bool overlayOnly) const;
    // Graphic to the handler that takes it: itself or the nearest ancestor.
    template <typename H>
    Component* HandlerFor(Graphic* g) const;

    bool Reachable(const Selectable& control) const;
    void UpdateFocus(InputSystem& input);
    void DrawFocus(UiPainter& painter, const Canvas& canvas) const;

    void Page(int step);

    std::vector<Ref<Canvas>> canvases;
    std::vector<std::pair<int, std::function<void(int)>>> pagingClaims;
    std::vector<Finger> fingers;
    Ref<Component> focused;                    // a Selectable
    std::vector<Ref<Component>> focusHistory;  // controls that lost it, latest last
    bool keepFocus = false;                    // keys or a controller are in use
    bool refocusIntoNew = false;
    double refocusUntil = -1;
    int heldDirection = -1;  // the stick's NavDirection, -1 at rest
    float heldFor = 0, nextRepeat = 0;
    bool submitting = false;
    Vec2 submitAt;
    Vec2 screen{1080, 1920};
};

}  // namespace engine
