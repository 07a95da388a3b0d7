/*
 * Plays an animation controller on a game object: a state machine whose states may each carry a
 * clip of curves and events. OnEnable loads the controller and returns to its default state; after
 * that each Advance moves the state's time, poses the objects, fires the events passed, runs the
 * state's behaviours and takes at most one transition. Hooks, events and SetActive run outside
 * code that may destroy the animator, disable it or enter another state. For that reason the
 * methods hold a Ref to themselves and compare `generation`, which grows with each state entered,
 * before they go on.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/private/AnimatorSystem.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/FillTarget.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A state with no clip lasts this long for exit times.
constexpr float kEmptyStateLength = 1;
// Loops of a clip walked for events in one frame, so a huge step cannot spin.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

// Copies the settings only. Controller, parameter values, bindings and reported messages belong to
// one animator, so the copy loads and binds its own when it is enabled.
Animator::Animator(const Animator& other)
    : Component(other),
      controllerPath(other.controllerPath),
      updateMode(other.updateMode),
      speed(other.speed) {}

Animator::~Animator() = default;

void Animator::Awake() {
    AnimatorSystem::Of(World::Current()).Add(*this);
}

void Animator::OnEnable() {
    // Read here, not in Awake: a component added by code wakes before its fields are set.
    if (controllerPath.path != loadedPath) {
        // Remembered before the load is tried, so a file that fails is not read again at each
        // enabling, only once the path changes.
        loadedPath = controllerPath.path;
        controller.reset();
        if (!loadedPath.empty()) {
            try {
                controller = AnimatorController::Load(loadedPath);
            } catch (const DataError& e) {
                Log::Error("Animator on \"{}\": {}", gameObject().name, e.what());
            }
        }
        // Both tables are indexed by the controller's numbers, behaviours[state] and
        // bindings[clip][curve], so entries made for the old controller would point at the wrong
        // things.
        behaviours.clear();
        bindings.clear();
        state = -1;
        if (controller) {
            behaviours.resize(controller->states.size());
            for (size_t s = 0; s < controller->states.size(); ++s)
                behaviours[s] = controller->MakeBehaviours(static_cast<int>(s));
            bindings.resize(controller->clips.size());
            for (size_t c = 0; c < controller->clips.size(); ++c)
                bindings[c].resize(controller->clips[c].curves.size());
        }
    }
    // Runs at each enabling, not just after a load: switching an object off and on starts it over
    // with default parameters.
    if (controller) Reset();
}

void Animator::Reset() {
    values.clear();
    for (auto& p : controller->parameters) values.push_back(p.defaultValue);
    // Entry hooks and events wait for the first step: other components of the
    // object may not have woken yet.
    state = controller->defaultState;
    stateTime = 0;
    // Tells loops further up the call stack that the state they were working on is gone, even if
    // the same state was entered again.
    ++generation;
    ApplyPose();
    // While this is set, Exit runs no exit hooks, since the matching entry hooks have not run.
    entryPending = true;
}

// The text is the key, so a problem met again every frame is logged once per animator.
void Animator::ReportOnce(const std::string& message) {
    if (std::find(reported.begin(), reported.end(), message) != reported.end()) return;
    reported.push_back(message);
    Log::Error("{}", message);
}

// Gives the parameter's index, or -1 both for an unknown name and for one of another type. Without
// a controller it is silent. `kinds` is indexed by the enum's value, so the two orders must agree.
int Animator::Param(std::string_view name, AnimParamType type) const {
    if (!controller) return -1;
    int i = controller->FindParameter(name);
    if (i >= 0 && controller->parameters[static_cast<size_t>(i)].type == type) return i;
    static const char* kinds[] = {"bool", "trigger", "float"};
    const_cast<Animator*>(this)->ReportOnce(fmt::format("Animator on \"{}\" ({}): no {} parameter \"{}\"",
                                                        gameObject().name, controller->file,
                                                        kinds[static_cast<int>(type)], name));
    return -1;
}

// Parameters of every type share one float array, with 1 for true and 0 for false. A value set
// before the controller is loaded is dropped, and one set before a later enabling is overwritten
// by Reset.
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, AnimParamType::Bool); i >= 0 && !values.empty())
        values[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, AnimParamType::Bool);
    return i >= 0 && !values.empty() && values[static_cast<size_t>(i)] != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, AnimParamType::Float); i >= 0 && !values.empty())
        values[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, AnimParamType::Float);
    return i >= 0 && !values.empty() ? values[static_cast<size_t>(i)] : 0.0f;
}

// Stays set until a transition that tests it is taken, or until ResetTrigger or Reset. Setting it
// twice before then counts once.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Param(name, AnimParamType::Trigger); i >= 0 && !values.empty())
        values[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, AnimParamType::Trigger); i >= 0 && !values.empty())
        values[static_cast<size_t>(i)] = 0;
}

// Switches within the call, without waiting for the next step; naming the current state restarts
// it. A disabled animator still reports an unknown name but does not change state.
void Animator::Play(std::string_view name) {
    if (!controller) return;
    int s = controller->FindState(name);
    if (s < 0) {
        ReportOnce(fmt::format("Animator on \"{}\" ({}): no state \"{}\"", gameObject().name,
                               controller->file, name));
        return;
    }
    if (!IsActiveAndEnabled()) return;
    Enter(s);
}

bool Animator::IsInState(std::string_view name) const {
    return Ready() && controller->states[static_cast<size_t>(state)].name == name;
}

std::string Animator::CurrentState() const {
    return Ready() ? controller->states[static_cast<size_t>(state)].name : std::string();
}

// Needs a controller and a valid state, so callers check those first.
float Animator::StateLength() const {
    int clip = controller->states[static_cast<size_t>(state)].clip;
    return clip < 0 ? kEmptyStateLength : controller->clips[static_cast<size_t>(clip)].length;
}

// Counts plays and does not wrap: 5 seconds into a clip of 2 seconds gives 2.5, looping or not.
float Animator::NormalizedTime() const {
    return Ready() ? static_cast<float>(stateTime / StateLength()) : 0.0f;
}

void Animator::Exit() {
    if (state < 0 || entryPending) return;
    int leaving = state;
    long long gen = generation;
    Ref<Animator> self(this);
    const std::string& name = controller->states[static_cast<size_t>(leaving)].name;
    for (auto& b : behaviours[static_cast<size_t>(leaving)]) {
        b->OnStateExit(*this, name);
        // The hook may have freed this animator or replaced the behaviours being walked, so
        // nothing of either is touched again.
        if (!self || generation != gen) return;
    }
}

// The old state's exit hooks run while `state` still names it; then come the switch, the new pose
// at time 0, and the entry hooks, which so find the object already posed.
void Animator::Enter(int next) {
    Ref<Animator> self(this);
    Exit();
    if (!self) return;
    state = next;
    stateTime = 0;
    ++generation;
    // The entry is run below, so the next Advance must not run it a second time.
    entryPending = false;
    ApplyPose();
    RunEntry();
}

void Animator::RunEntry() {
    Ref<Animator> self(this);
    long long gen = generation;
    const std::string& name = controller->states[static_cast<size_t>(state)].name;
    for (auto& b : behaviours[static_cast<size_t>(state)]) {
        b->OnStateEnter(*this, name);
        if (!self || generation != gen) return;
    }
    // The range from 0 to 0 with its start included fires just the events at time 0. Advance
    // leaves out the start of its range, so it does not repeat them.
    FireEvents(0, 0, true);
}

// Finds the object a curve moves and, for colour, alpha and fill, the component on it. The result
// is cached until one of them is gone. A failed search is repeated at each pose, so a child added
// later is picked up.
Animator::Binding& Animator::Bind(int clip, size_t curveIndex) {
    Binding& b = bindings[static_cast<size_t>(clip)][curveIndex];
    const AnimCurve& curve = controller->clips[static_cast<size_t>(clip)].curves[curveIndex];
    bool needsTarget = curve.property == AnimProperty::Color || curve.property == AnimProperty::Alpha ||
                       curve.property == AnimProperty::Fill;
    if (b.resolved && b.object && (!needsTarget || b.target)) return b;
    b.resolved = true;
    b.object.Reset();
    b.target.Reset();
    GameObject* go = &gameObject();
    if (!curve.path.empty()) {
        Transform* t = transform().Find(curve.path);
        go = t ? &t->gameObject() : nullptr;
    }
    if (!go) {
        // Spares building the same message at every pose; ReportOnce alone would only keep it from
        // being logged.
        if (!b.reported)
            ReportOnce(fmt::format("{}: Animator on \"{}\" has no child \"{}\"", curve.where,
                                   gameObject().name, curve.path));
        b.reported = true;
        return b;
    }
    b.object.Reset(go);
    if (!needsTarget) return b;
    for (auto& c : go->Components()) {
        if (!curve.component.empty() && c->TypeName() != curve.component) continue;
        bool fits = curve.property == AnimProperty::Fill ? dynamic_cast<FillTarget*>(c.get()) != nullptr
                                                         : dynamic_cast<ColorTarget*>(c.get()) != nullptr;
        if (fits) {
            b.target.Reset(c.get());
            break;
        }
    }
    // The object is returned without a target; the casts in ApplyPose then give null and the curve
    // does nothing.
    if (!b.target && !b.reported) {
        ReportOnce(
            fmt::format("{}: \"{}\" has no {} to animate", curve.where, go->name,
                        curve.component.empty()
                            ? std::string(curve.property == AnimProperty::Fill ? "filled image" : "colour")
                            : curve.component));
        b.reported = true;
    }
    return b;
}

void Animator::ApplyPose() {
    int clipIndex = controller->states[static_cast<size_t>(state)].clip;
    if (clipIndex < 0) return;
    const AnimationClip& clip = controller->clips[static_cast<size_t>(clipIndex)];
    double t = stateTime;
    // With a length of 2 and a state time of 5, a looping clip is posed at 1, while any other
    // holds its last pose at 2. stateTime itself is left unwrapped for exit times and events.
    if (clip.loop)
        t = std::fmod(t, static_cast<double>(clip.length));
    else
        t = std::min(t, static_cast<double>(clip.length));
    Ref<Animator> self(this);
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const AnimCurve& curve = clip.curves[i];
        Binding& b = Bind(clipIndex, i);
        GameObject* go = b.object.Get();
        if (!go) continue;
        float v[4];
        curve.Evaluate(static_cast<float>(t), v);
        Transform& tr = go->transform();
        switch (curve.property) {
            case AnimProperty::Position:
                // UI elements move by their anchored position.
                if (auto* rt = go->GetComponent<RectTransform>())
                    rt->anchoredPosition = {v[0], v[1]};
                else
                    tr.localPosition = {v[0], v[1], curve.components > 2 ? v[2] : tr.localPosition.z};
                break;
            case AnimProperty::Scale:
                // A curve with two components leaves z as it was.
                tr.localScale = {v[0], v[1], curve.components > 2 ? v[2] : tr.localScale.z};
                break;
            case AnimProperty::Rotation:
                tr.localRotation = v[0];
                break;
            case AnimProperty::Color:
                if (auto* c = dynamic_cast<ColorTarget*>(b.target.Get()))
                    c->SetTweenColor({v[0], v[1], v[2], v[3]});
                break;
            case AnimProperty::Alpha:
                if (auto* c = dynamic_cast<ColorTarget*>(b.target.Get())) {
                    // Reads the colour back to keep red, green and blue. Where a Color curve
                    // drives the same target, the later curve in the list decides the alpha.
                    Color col = c->GetTweenColor();
                    col.a = v[0];
                    c->SetTweenColor(col);
                }
                break;
            case AnimProperty::Fill:
                if (auto* f = dynamic_cast<FillTarget*>(b.target.Get())) f->SetFillAmount(v[0]);
                break;
            case AnimProperty::Active: {
                bool on = v[0] > 0.5f;
                // Compared first, so that SetActive runs only on a change and not at every pose.
                if (go->activeSelf() != on) go->SetActive(on);
                // Switching an object off may switch this animator off, or end it.
                if (!self || !IsActiveAndEnabled()) return;
                break;
            }
        }
    }
}

// Fires the current clip's events after `from` and up to and including `to`, both in unwrapped
// state time. `inclusiveStart` also takes those exactly at `from`.
void Animator::FireEvents(double from, double to, bool inclusiveStart) {
    int clipIndex = controller->states[static_cast<size_t>(state)].clip;
    if (clipIndex < 0) return;
    const AnimationClip& clip = controller->clips[static_cast<size_t>(clipIndex)];
    if (clip.events.empty()) return;
    Ref<Animator> self(this);
    long long gen = generation;
    double length = clip.length;
    auto fireRange = [&](double a, double b, bool inclusive) {
        for (auto& ev : clip.events) {
            bool after = inclusive ? ev.time >= a : ev.time > a;
            if (!after || ev.time > b) continue;
            if (!gameObject().SendMessage(ev.method, ev.arg))
                ReportOnce(fmt::format("{}: nothing on \"{}\" takes the animation event \"{}\"", ev.where,
                                       gameObject().name, ev.method));
            // False tells the caller to stop at once: `clip` and `length` belong to a state that
            // may have been left, or to a controller that may have been replaced.
            if (!self || generation != gen || !IsActiveAndEnabled()) return false;
        }
        return true;
    };
    if (!clip.loop) {
        // Past the end everything has fired. With a length of 1, a step from 0.9 to 1.3 fires up
        // to 1, and the next one, from 1.3, stops here. The exception lets the entry call through
        // for a clip of length 0.
        if (from >= length && !(inclusiveStart && from == 0)) return;
        fireRange(from, std::min(to, length), inclusiveStart);
        return;
    }
    // Splits the step at the loop ends and fires each part in clip time. With a length of 2, a
    // step from 3 to 6.5 fires after 1 up to 2, then 0 to 2, then 0 to 0.5.
    double cycle = std::floor(from / length);
    bool inclusive = inclusiveStart;
    // When the limit is reached, the events of the remaining loops are dropped, not put off to the
    // next step.
    for (int n = 0; n < kMaxLoopsPerStep; ++n) {
        double base = cycle * length;
        double end = std::min(to, base + length);
        if (!fireRange(from - base, end - base, inclusive)) return;
        if (to <= base + length) return;
        cycle += 1;
        from = base + length;
        inclusive = true;
    }
}

// All conditions must hold, so a transition without any passes. The comparisons are strict, and
// being written negated they also fail for a NaN value.
bool Animator::ConditionsHold(const AnimTransition& t) const {
    for (auto& c : t.conditions) {
        float v = values[static_cast<size_t>(c.parameter)];
        switch (c.mode) {
            case AnimConditionMode::If:
                if (v == 0) return false;
                break;
            case AnimConditionMode::IfNot:
                if (v != 0) return false;
                break;
            case AnimConditionMode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case AnimConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    return true;
}

bool Animator::TryTransition() {
    // List order is priority: the first transition that passes wins. A negative `from` stands for
    // any state.
    for (auto& t : controller->transitions) {
        if (t.from >= 0 && t.from != state) continue;
        if (t.from < 0 && t.to == state && !t.canTransitionToSelf) continue;
        // Compares unwrapped time: an exit time of 0.5 on a clip of 2 seconds opens after 1 second
        // and stays open through later loops.
        if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        // The triggers it used are spent.
        for (auto& c : t.conditions)
            if (controller->parameters[static_cast<size_t>(c.parameter)].type == AnimParamType::Trigger)
                values[static_cast<size_t>(c.parameter)] = 0;
        // Comes after the triggers are cleared, because hooks run in here may set them anew.
        // Returning straight away matters too, as the list being walked may be gone by now.
        Enter(t.to);
        return true;
    }
    return false;
}

void Animator::Advance(float dt) {
    if (!Ready() || !IsActiveAndEnabled()) return;
    Ref<Animator> self(this);
    if (entryPending) {
        // Cleared before the hooks run, so that a hook which calls Play gets the exit hooks of
        // this state as well.
        entryPending = false;
        long long before = generation;
        RunEntry();
        if (!self || generation != before || !IsActiveAndEnabled()) return;
    }
    long long gen = generation;
    AnimState const& st = controller->states[static_cast<size_t>(state)];
    float stateSpeed = st.speed;
    if (st.speedParameter >= 0) stateSpeed *= values[static_cast<size_t>(st.speedParameter)];
    double from = stateTime;
    // A negative step or speed counts as 0, so state time does not run backwards and the event
    // range below is never reversed.
    stateTime += static_cast<double>(std::max(0.0f, dt * stateSpeed));
    ApplyPose();
    if (!self || generation != gen || !IsActiveAndEnabled()) return;
    // A step of no length is skipped, as its events were fired when that time was reached.
    if (stateTime > from) FireEvents(from, stateTime, false);
    if (!self || generation != gen || !IsActiveAndEnabled()) return;
    for (auto& b : behaviours[static_cast<size_t>(state)]) {
        b->OnStateUpdate(*this, st.name);
        if (!self || generation != gen) return;
    }
    // Comes last, so that conditions see this step's time and whatever events and behaviours have
    // set, and no member is touched after a switch that may end the animator.
    TryTransition();
}

// The strings are separate from the member names: "controller" is controllerPath. Renaming a
// member is harmless to them, but changing a string breaks whatever refers to it.
ZAN_REGISTER_COMPONENT(Animator) {
    type.Field("controller", &Animator::controllerPath)
        .Field("updateMode", &Animator::updateMode)
        .Field("speed", &Animator::speed)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("Play", &Animator::Play);
}

ZAN_REGISTER_COMPONENT(StateBehaviour) {}

}  // namespace engine
