#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimParamType { Bool, Trigger, Float };

struct AnimParameter {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class AnimConditionMode { If, IfNot, Greater, Less };

struct AnimCondition {
    int parameter = 0;
    AnimConditionMode mode = AnimConditionMode::If;
    float threshold = 0;
};

struct AnimTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // in plays of the source state's clip
    bool canTransitionToSelf = false;
};

// A state behaviour named in the data: its type and its fields, made fresh for
// each animator.
struct AnimBehaviourEntry {
    const TypeInfo* type = nullptr;
    std::shared_ptr<const nlohmann::json> fields;  // never null
    std::string where;
};

struct AnimState {
    std::string name;
    int clip = -1;  // -1: a state with no clip (one second long, changes nothing)
    float speed = 1;
    int speedParameter = -1;  // a float parameter multiplying the speed
    std::vector<AnimBehaviourEntry> behaviours;
};

// A state machine read from a data file (`*.anim.json`): parameters, states with
// clips, transitions on parameters, clips with curves and events.
class AnimatorController {
public:
    // Cached by resolved file. Throws DataError naming the file and the JSON path.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);
    static void ClearCache();

    std::string file;  // as shown in messages
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;  // from any state first, then in file order
    std::vector<AnimationClip> clips;
    int defaultState = 0;

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    // Makes a state's behaviours with their fields read (the data was checked at load).
    std::vector<std::unique_ptr<StateBehaviour>> MakeBehaviours(int state) const;

    static AnimatorController Parse(const nlohmann::json& json, const std::string& file);
};

struct AnimatorAsset {
    static constexpr const char* key = "controller";
};
using AnimatorControllerRef = AssetRef<AnimatorAsset>;

// A controller named in a template or scene is read with it, so its faults are
// load errors of that file.
template <>
struct FieldCodec<AnimatorControllerRef> {
    static void Read(const nlohmann::json& j, AnimatorControllerRef& out, ReadContext& ctx);
    static void Remap(AnimatorControllerRef&, const RemapTable&) {}
};

}  // namespace engine
