/*
 * Gathers input events from the platform and from scripts in one queue and turns them, once a
 * frame, into the state that game code reads: touches, a pointer drawn from finger 0, text, keys
 * and the stick. BeginFrame clears last frame's marks, adds the script events now due, and offers
 * queued events to Apply, which takes them, drops them or leaves them for the next frame. Taken
 * events go to the recorder and the observer. During a replay `onLive` is set: the replay alone
 * feeds the queue, and other events go to that callback.
 */
#include "engine/input/InputSystem.h"

#include "engine/base/Time.h"

#include <algorithm>

namespace engine {

namespace {
// A stick this close to the middle is at rest.
bool AtRest(Vec2 v) {
    return v.Length() < 0.2f;
}

// Events that change one thing's phase share its queue order: a finger's id, or these.
constexpr int kStickQueue = -1;
constexpr int kSubmitQueue = -2;
constexpr int kNoQueue = -3;
int QueueOf(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::Down:
        case InputEventType::Move:
        case InputEventType::Up:
        case InputEventType::Cancel:
            return e.finger;
        case InputEventType::Stick:
            return kStickQueue;
        case InputEventType::SubmitDown:
        case InputEventType::SubmitUp:
            return kSubmitQueue;
        default:
            return kNoQueue;
    }
}
}  // namespace

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
    if (recorder) recorder->Flush();
}

InputSystem* InputSystem::Current() {
    return World::HasCurrent() ? World::Current().GetSystem<InputSystem>() : nullptr;
}

void InputSystem::Push(InputEvent e) {
    if (onLive) {
        onLive(e);
        return;
    }
    queue.push_back(std::move(e));
}

void InputSystem::SetObserver(std::function<void(long long, const InputEvent&)> o) {
    observer = std::move(o);
}

void InputSystem::StartReplay(InputScript r, std::function<void(const InputEvent&)> live) {
    replay = std::move(r);
    replay.Rewind();
    onLive = std::move(live);
    LetGo();
}

void InputSystem::StopReplay() {
    replay = InputScript();
    onLive = nullptr;
    LetGo();
}

// Touches vanish with no Ended or Canceled phase, and PointerUp is not set for them, so readers
// must not count on seeing a release here.
void InputSystem::LetGo() {
    queue.clear();
    touches.clear();
    pointerHeld = submitHeld = false;
    stick = {};
}

void InputSystem::SetScript(InputScript s) {
    script = std::move(s);
    script.Rewind();
}

void InputSystem::SetRecorder(std::unique_ptr<InputRecorder> r) {
    recorder = std::move(r);
}

int InputSystem::ClaimBack(std::function<void()> onBack) {
    // Ids start at 1, and the counter is static, so two InputSystems never give out the same one.
    static int lastId = 0;
    backClaims.emplace_back(++lastId, std::move(onBack));
    return lastId;
}

void InputSystem::ReleaseBack(int id) {
    std::erase_if(backClaims, [id](const auto& c) { return c.first == id; });
}

void InputSystem::SetScreenToWorld(ScreenToWorldFn fn) {
    screenToWorld = std::move(fn);
}

// The centre (540, 960) gives (0, 0) and the top right corner (1080, 0) gives (5.4, 9.6): y turns
// over, as the world's runs up.
Vec2 InputSystem::ReferenceScreenToWorld(Vec2 screen) {
    return {(screen.x - kReferenceWidth / 2) / 100.0f, (kReferenceHeight / 2 - screen.y) / 100.0f};
}

Vec2 InputSystem::ScreenToWorld(Vec2 screen) const {
    return screenToWorld ? screenToWorld(screen) : ReferenceScreenToWorld(screen);
}

// Applies one event to this frame's state. Later: it waits for the next frame (its
// finger already changed phase in this one). `e` is left as it took effect, for the
// recording.
InputSystem::Outcome InputSystem::Apply(InputEvent& e, std::vector<int>& changed) {
    // Only the finger cases below may use `it` and `changedNow`: for a menu move e.finger is a
    // direction, and for the others it names no finger.
    auto it =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
    bool changedNow = std::find(changed.begin(), changed.end(), e.finger) != changed.end();
    switch (e.type) {
        case InputEventType::Down:
            if (it != touches.end()) {
                // The finger's last touch is still on show as ended; BeginFrame removes it next
                // frame, and the new down can then begin.
                if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled)
                    return Outcome::Later;
                // Recorded as a move too, since `e` goes on to the recorder; Parse would refuse a
                // second down.
                e.type = InputEventType::Move;  // a second down without an up
                return Apply(e, changed);
            }
            touches.push_back(Touch{e.finger, TouchPhase::Began, e.position, {}, {}});
            changed.push_back(e.finger);
            return Outcome::Taken;
        case InputEventType::Move:
            if (it == touches.end()) return Outcome::Dropped;
            if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return Outcome::Later;
            it->position = e.position;
            if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
            return Outcome::Taken;
        case InputEventType::Up:
        case InputEventType::Cancel:
            if (it == touches.end()) return Outcome::Dropped;
            if (changedNow) return Outcome::Later;  // began this frame: it must be seen down first
            it->phase = e.type == InputEventType::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            if (e.type == InputEventType::Up)
                it->position = e.position;
            else
                e.position = it->position;
            changed.push_back(e.finger);
            return Outcome::Taken;
        case InputEventType::Back:
            if (backPressed) return Outcome::Later;  // each press is a frame of its own
            backPressed = true;
            return Outcome::Taken;
        case InputEventType::Text:
            typedText += e.text;
            return Outcome::Taken;
        case InputEventType::Navigate:
            if (e.finger < 0 || e.finger > static_cast<int>(NavDirection::PageOn)) return Outcome::Dropped;
            navigation.push_back(static_cast<NavDirection>(e.finger));
            return Outcome::Taken;
        case InputEventType::Stick:
            // Pushed to 0.9 and back to 0 within frame 10, the stick reads 0.9 on 10 and 0 on 11.
            if (stickLeftRest && AtRest(e.position)) return Outcome::Later;
            if (AtRest(stick) && !AtRest(e.position)) stickLeftRest = true;
            stick = e.position;
            return Outcome::Taken;
        case InputEventType::SubmitDown:
        case InputEventType::SubmitUp: {
            bool down = e.type == InputEventType::SubmitDown;
            // Tested first, so that a repeated down while held is dropped and does not wait.
            if (down == submitHeld) return Outcome::Dropped;
            if (submitDown || submitUp) return Outcome::Later;  // one change a frame
            submitHeld = down;
            (down ? submitDown : submitUp) = true;
            return Outcome::Taken;
        }
    }
    return Outcome::Dropped;
}

void InputSystem::BeginFrame() {
    long long frame = Time::frameCount;
    if (frame == builtFrame) return;
    builtFrame = frame;
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Matches `touches` by index: Apply only adds at the end and removes none, so an index past
    // `before` is a touch that began this frame.
    std::vector<Vec2> before;
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        before.push_back(t.position);
    }
    pointerDown = pointerUp = backPressed = false;
    typedText.clear();
    navigation.clear();
    stickLeftRest = submitDown = submitUp = false;

    if (onLive) {
        std::deque<InputEvent> scripted;
        script.Take(frame, scripted);
        for (const InputEvent& e : scripted) onLive(e);
        replay.Take(frame, queue);
    } else {
        script.Take(frame, queue);
    }

    std::vector<int> changed;
    std::deque<InputEvent> later;
    std::vector<int> waiting;  // fingers (and the like) with an event held back: their later ones wait too
    // Once an event of a finger waits, its later ones wait unasked, which keeps their order: of
    // down, up, down, the first is taken now, the up next frame and the second down the frame
    // after.
    for (InputEvent& e : queue) {
        int order = QueueOf(e);
        bool ordered = order != kNoQueue;
        bool blocked = ordered && std::find(waiting.begin(), waiting.end(), order) != waiting.end();
        Outcome outcome = blocked ? Outcome::Later : Apply(e, changed);
        if (outcome == Outcome::Later) {
            if (ordered && !blocked) waiting.push_back(order);
            later.push_back(std::move(e));
        } else if (outcome == Outcome::Taken) {
            // Written after Apply, with the frame it took effect on, so a replay finds an event
            // that had to wait on its true frame; dropped ones leave no line.
            if (recorder) recorder->Write(frame, e);
            if (observer) observer(frame, e);
        }
    }
    queue = std::move(later);
    if (recorder) recorder->Flush();

    for (size_t i = 0; i < touches.size(); ++i) {
        Touch& t = touches[i];
        t.deltaPosition = i < before.size() ? t.position - before[i] : Vec2{};
        t.worldPosition = ScreenToWorld(t.position);
    }
    auto primary =
        std::find_if(touches.begin(), touches.end(), [](const Touch& t) { return t.fingerId == 0; });
    // Without a finger 0 the position stays as it was. On the frame of the down, both down and
    // held are true; on the frame of the up, held is already false.
    pointerHeld = false;
    if (primary != touches.end()) {
        pointerPosition = primary->position;
        pointerDown = primary->phase == TouchPhase::Began;
        pointerUp = primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled;
        pointerHeld = !pointerUp;
    }
    if (backPressed && !backClaims.empty()) {
        // Cleared before the callback runs. A claim with an empty callback still swallows the
        // press. A recording has it all the same, as events were written above.
        backPressed = false;
        auto onBack = backClaims.back().second;  // a copy: it may release its claim
        if (onBack) onBack();
    }
}

}  // namespace engine
