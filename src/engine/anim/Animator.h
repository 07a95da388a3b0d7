#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorUpdateMode {
    Normal,       // scaled time: stops with the time scale at 0
    UnscaledTime  // real time: pop-ups that freeze the game still animate
};

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::array<std::pair<std::string_view, AnimatorUpdateMode>, 2> values{{
        {"Normal", AnimatorUpdateMode::Normal},
        {"UnscaledTime", AnimatorUpdateMode::UnscaledTime},
    }};
};

// Plays a controller on its object: one state at a time, its clip posing the object
// and its children, transitions taken on the parameters. Runs after the routines.
// Enabling it starts over in the default state with the parameters' defaults.
class Animator : public Component {
public:
    AnimatorControllerRef controllerPath;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;

    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    void Awake() override;
    void OnEnable() override;

    // Parameters by name; an unknown name (or one of another type) is logged once.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Jumps to a state now, from its start.
    void Play(std::string_view state);

    bool IsInState(std::string_view state) const;
    // The current state's name; empty with no controller.
    std::string CurrentState() const;
    // Plays of the current state's clip so far (1.5: half-way through the second).
    float NormalizedTime() const;
    const AnimatorController* Controller() const { return controller.get(); }

    // One step of `dt` seconds in this animator's own time (the system passes the
    // frame's scaled or unscaled time).
    void Advance(float dt);

private:
    struct Binding {
        Ref<GameObject> object;
        Ref<Component> target;
        bool resolved = false;
        bool reported = false;
    };

    bool Ready() const { return controller && state >= 0; }
    int Param(std::string_view name, AnimParamType type) const;
    void Reset();
    void Enter(int next);
    void Exit();
    void RunEntry();
    float StateLength() const;
    void ApplyPose();
    void FireEvents(double from, double to, bool inclusiveStart);
    bool ConditionsHold(const AnimTransition& t) const;
    bool TryTransition();
    Binding& Bind(int clip, size_t curve);
    void ReportOnce(const std::string& message);

    std::shared_ptr<const AnimatorController> controller;
    std::vector<float> values;
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours;
    std::vector<std::vector<Binding>> bindings;  // per clip, per curve
    std::vector<std::string> reported;
    int state = -1;
    double stateTime = 0;
    long long generation = 0;  // bumped on every state change, so callbacks can tell
    std::string loadedPath;
    bool entryPending = false;  // the state's entry hooks and events have not run
};

}  // namespace engine
