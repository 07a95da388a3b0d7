#pragma once

#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/Touch.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Turns the raw events of sources (a platform translator pushing them, a script
// by frame number) into each frame's input state, in BeginFrame. Within one
// frame a finger changes phase at most once: a down and an up that arrive
// together are seen on two frames, so a quick tap is never lost.
class InputSystem : public WorldSystem {
public:
    int Order() const override { return SystemOrder::Input; }
    using ScreenToWorldFn = std::function<Vec2(Vec2)>;

    InputSystem();
    ~InputSystem() override;

    // The current world's, or null.
    static InputSystem* Current();

    // Builds this frame's state, before the systems that read it; later calls in the same
    // frame change nothing.
    void BeginFrame() override;

    // A platform event, for the coming frame.
    void Push(InputEvent e);
    // Scripted events, each handed in at the start of its frame.
    void SetScript(InputScript script);
    // Every event the frames take in is also written here.
    void SetRecorder(std::unique_ptr<InputRecorder> recorder);
    InputRecorder* Recorder() const { return recorder.get(); }
    // Sees every event the frames take in, with its frame (null: none).
    void SetObserver(std::function<void(long long frame, const InputEvent&)> observer);

    // Plays `replay` as the only input from now on: the platform's events and the script's
    // go to `onLive` instead (a tap that stops the replay). Fingers still down are let go.
    void StartReplay(InputScript replay, std::function<void(const InputEvent&)> onLive);
    void StopReplay();
    bool Replaying() const { return static_cast<bool>(onLive); }

    // While a claim is held, a back key press goes to the newest claim and reads as not
    // pressed for everyone else (an open modal panel closes; the screens under it never
    // see that press). The callback runs in BeginFrame. Ids are never reused.
    int ClaimBack(std::function<void()> onBack);
    void ReleaseBack(int id);

    // The camera's projection; the default is the reference camera
    // (100 pixels a metre, the screen's centre at the origin).
    void SetScreenToWorld(ScreenToWorldFn fn);
    Vec2 ScreenToWorld(Vec2 screen) const;
    static Vec2 ReferenceScreenToWorld(Vec2 screen);

    // This frame's state.
    const std::vector<Touch>& Touches() const { return touches; }
    bool PointerDown() const { return pointerDown; }
    bool PointerHeld() const { return pointerHeld; }
    bool PointerUp() const { return pointerUp; }
    Vec2 PointerPosition() const { return pointerPosition; }
    bool BackPressed() const { return backPressed; }
    const std::string& TypedText() const { return typedText; }
    // Menu moves pressed this frame, in order.
    const std::vector<NavDirection>& Navigation() const { return navigation; }
    // The controller's held direction (x right, y down, each -1..1; 0 at rest).
    Vec2 Stick() const { return stick; }
    bool SubmitDown() const { return submitDown; }
    bool SubmitUp() const { return submitUp; }

    // Whether a menu control shows the focus now (the UI says so each frame); the platform's
    // translator then sends A, Enter and Space to it instead of firing.
    void SetFocusShown(bool shown) { focusShown = shown; }
    bool FocusShown() const { return focusShown; }

private:
    enum class Outcome { Taken, Dropped, Later };
    Outcome Apply(InputEvent& e, std::vector<int>& changed);
    // Drops what is pending and held, between one source of input and the next.
    void LetGo();

    std::deque<InputEvent> queue;
    InputScript script;
    std::unique_ptr<InputRecorder> recorder;
    std::function<void(long long, const InputEvent&)> observer;
    InputScript replay;
    std::function<void(const InputEvent&)> onLive;
    ScreenToWorldFn screenToWorld;
    std::vector<Touch> touches;
    bool pointerDown = false, pointerHeld = false, pointerUp = false;
    Vec2 pointerPosition;
    bool backPressed = false;
    std::string typedText;
    long long builtFrame = -1;
    std::vector<NavDirection> navigation;
    Vec2 stick;
    bool stickLeftRest = false;  // this frame: a quick flick is seen for a frame before it rests
    bool submitDown = false, submitUp = false, submitHeld = false;
    bool focusShown = false;
    std::vector<std::pair<int, std::function<void()>>> backClaims;
};

}  // namespace engine
