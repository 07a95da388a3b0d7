/*
 * Turns the JSON of an animation controller into a checked state machine whose parts refer to one
 * another by index. Parse works through parameters, clips, states, the default state and then
 * transitions, because the later sections look up names from the earlier ones. A Cursor travels
 * along, holding the file name and the current JSON path, so a fault is thrown as a DataError that
 * says where it lies. Load parses a file once and keeps the result in a cache shared by its users.
 * MakeBehaviours later builds live behaviour objects from field data that Parse has already tried
 * out.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace engine {

namespace {

using nlohmann::json;

// Where we are in the controller file, for messages; also the context behaviour
// fields are read in.
class Cursor : public ReadContext {
public:
    explicit Cursor(std::string f) : file(std::move(f)) {}

    [[noreturn]] void Fail(std::string_view message) const override {
        throw DataError(fmt::format("{}: {}: {}", file, Path(), message));
    }
    // Throws at once instead of queueing the reference: a parsed controller is cached and shared,
    // so it belongs to no one set of objects in which a name could be looked up.
    void DeferRef(std::string, std::function<std::string(GameObject*)>) override {
        Fail("a state behaviour cannot refer to objects");
    }
    void Push(std::string_view key) override { segments.emplace_back(key); }
    // Popping at the root does nothing, so the path cannot underflow.
    void Pop() override {
        if (!segments.empty()) segments.pop_back();
    }
    // Wraps the template's own error in this cursor's file and path, so the message names both the
    // controller member and what went wrong in the template.
    const GameObject* LoadTemplate(std::string_view path) override {
        try {
            return &LoadTemplatePrototype(path);
        } catch (const DataError& e) {
            Fail(e.what());
        }
        return nullptr;  // Fail throws; some builds cannot tell
    }
    // Segments "states", "2", "name" give "/states/2/name"; list positions are pushed as text and
    // count from 0. With no segments the root is "/".
    std::string Path() const {
        if (segments.empty()) return "/";
        std::string out;
        for (auto& s : segments) out += "/" + s;
        return out;
    }
    // A text snapshot of the position. Curves, events and behaviour entries store it because the
    // cursor is gone once Parse returns, while their messages may be needed later.
    std::string Where() const { return file + ": " + Path(); }

    std::string file;
    std::vector<std::string> segments;
};

// Rejects misspelt members, which would otherwise be taken as absent and silently replaced by a
// default. It also establishes that `j` is an object before the readers below look members up in
// it.
void CheckMembers(const json& j, std::initializer_list<std::string_view> allowed, Cursor& c) {
    if (!j.is_object()) c.Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
            PathScope s(c, it.key());
            c.Fail("unknown member");
        }
}

// The result points into `j` and lives no longer than it does. A member written as null counts as
// present, so the typed readers below reject it rather than use their fallback.
const json* Member(const json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

std::string Text(const json& j, const char* key, Cursor& c, bool required = true) {
    const json* v = Member(j, key);
    // Opened before the missing check so that the message names the absent key, as in
    // "/states/0/name: missing".
    PathScope s(c, key);
    if (!v) {
        if (required) c.Fail("missing");
        return {};
    }
    if (!v->is_string()) c.Fail("expected a text");
    return v->get<std::string>();
}

// An absent member gives the fallback, but one of the wrong type is an error. Whole numbers are
// accepted too. Range checks are left to the caller.
float Number(const json& j, const char* key, float fallback, Cursor& c) {
    const json* v = Member(j, key);
    if (!v) return fallback;
    PathScope s(c, key);
    if (!v->is_number()) c.Fail("expected a number");
    return v->get<float>();
}

bool Flag(const json& j, const char* key, bool fallback, Cursor& c) {
    const json* v = Member(j, key);
    if (!v) return fallback;
    PathScope s(c, key);
    if (!v->is_boolean()) c.Fail("expected true or false");
    return v->get<bool>();
}

const json& List(const json& j, const char* key, Cursor& c) {
    // Static because the function returns a reference: an absent list needs an empty array that
    // outlives the call. Callers therefore can't tell an absent list from an empty one.
    static const json empty = json::array();
    const json* v = Member(j, key);
    if (!v) return empty;
    PathScope s(c, key);
    if (!v->is_array()) c.Fail("expected a list");
    return *v;
}

const std::map<std::string_view, AnimProperty>& PropertyNames() {
    static const std::map<std::string_view, AnimProperty> names{
        {"position", AnimProperty::Position}, {"scale", AnimProperty::Scale},
        {"rotation", AnimProperty::Rotation}, {"color", AnimProperty::Color},
        {"alpha", AnimProperty::Alpha},       {"fill", AnimProperty::Fill},
        {"active", AnimProperty::Active}};
    return names;
}

void ReadKeyValue(const json& v, AnimCurve& curve, AnimKey& key, Cursor& c) {
    switch (curve.property) {
        case AnimProperty::Position:
        case AnimProperty::Scale: {
            if (curve.property == AnimProperty::Scale && v.is_number()) {
                // One number scales the three axes alike: 2 becomes 2, 2, 2. This form leaves
                // curve.components as it was.
                key.v[0] = key.v[1] = key.v[2] = v.get<float>();
                return;
            }
            if (!v.is_array() || v.size() < 2 || v.size() > 3) c.Fail("expected 2 or 3 numbers");
            // Scale z stays 1 and position z 0 unless keyed.
            key.v[2] = curve.property == AnimProperty::Scale ? 1.0f : 0.0f;
            for (size_t i = 0; i < v.size(); ++i) {
                if (!v[i].is_number()) {
                    PathScope s(c, std::to_string(i));
                    c.Fail("expected a number");
                }
                key.v[i] = v[i].get<float>();
            }
            // The widest key decides for the whole curve. Position keys [1, 2] and [1, 2, 3] give
            // 3 components, and the first key then has the z of 0 filled in above.
            curve.components = std::max(curve.components, static_cast<int>(v.size()));
            return;
        }
        case AnimProperty::Rotation:
        case AnimProperty::Alpha:
        case AnimProperty::Fill:
            if (!v.is_number()) c.Fail("expected a number");
            key.v[0] = v.get<float>();
            return;
        case AnimProperty::Color: {
            Color color;
            // The codec checks the value itself and reports through the same cursor, so a bad
            // colour is located like other faults.
            FieldCodec<Color>::Read(v, color, c);
            key.v[0] = color.r;
            key.v[1] = color.g;
            key.v[2] = color.b;
            key.v[3] = color.a;
            return;
        }
        case AnimProperty::Active:
            if (!v.is_boolean()) c.Fail("expected true or false");
            key.v[0] = v.get<bool>() ? 1.0f : 0.0f;
            return;
    }
}

// Reads the length before curves and events, since their times are checked against it. `j` may be
// of the wrong kind; CheckMembers deals with that first.
AnimationClip ReadClip(const std::string& name, const json& j, Cursor& c) {
    CheckMembers(j, {"length", "loop", "curves", "events"}, c);
    AnimationClip clip;
    clip.name = name;
    clip.length = Number(j, "length", 1, c);
    // The negated test also turns away a NaN, which `length <= 0` would let through.
    if (!(clip.length > 0)) {
        PathScope s(c, "length");
        c.Fail("a clip must last more than 0 seconds");
    }
    clip.loop = Flag(j, "loop", false, c);
    const json& curves = List(j, "curves", c);
    PathScope cs(c, "curves");
    for (size_t i = 0; i < curves.size(); ++i) {
        PathScope s(c, std::to_string(i));
        const json& cj = curves[i];
        CheckMembers(cj, {"path", "property", "component", "keys"}, c);
        AnimCurve curve;
        // Taken while the path ends at the curve's index, so it names the curve and not one of its
        // members.
        curve.where = c.Where();
        curve.path = Text(cj, "path", c, false);
        curve.component = Text(cj, "component", c, false);
        // Checked against the types registered at this moment, so a component type must be
        // registered before a controller naming it is loaded. Leaving the member out is allowed.
        if (!curve.component.empty() && !TypeRegistry::Get().Find(curve.component)) {
            PathScope p(c, "component");
            c.Fail("unknown component type \"" + curve.component + "\"");
        }
        std::string property = Text(cj, "property", c);
        auto it = PropertyNames().find(property);
        if (it == PropertyNames().end()) {
            PathScope p(c, "property");
            c.Fail("unknown property \"" + property +
                   "\" (position, scale, rotation, color, alpha, fill or active)");
        }
        curve.property = it->second;
        // The starting width; ReadKeyValue raises it to 3 when a position or scale key lists three
        // numbers.
        curve.components = 2;
        const json& keys = List(cj, "keys", c);
        PathScope ks(c, "keys");
        // Also catches a curve with no "keys" member, for which List returns its empty array.
        if (keys.empty()) c.Fail("a curve needs at least one key");
        for (size_t k = 0; k < keys.size(); ++k) {
            PathScope kscope(c, std::to_string(k));
            CheckMembers(keys[k], {"time", "value", "ease"}, c);
            AnimKey key;
            key.time = Number(keys[k], "time", 0, c);
            // Both ends are allowed: in a clip of length 2, keys at 0 and at 2 pass. An absent
            // time means 0, so it can stand only at the start of the curve.
            if (key.time < 0 || key.time > clip.length) {
                PathScope p(c, "time");
                c.Fail(fmt::format("key time {} is outside the clip (0 to {})", key.time, clip.length));
            }
            // Equal times pass, which lets a value jump: 0, 0.5, 0.5, 1 is accepted, while 0.5
            // followed by 0.2 is not. Keys are checked here and not sorted, unlike events.
            if (!curve.keys.empty() && key.time < curve.keys.back().time) {
                PathScope p(c, "time");
                c.Fail("keys must be in time order");
            }
            const json* value = Member(keys[k], "value");
            {
                PathScope p(c, "value");
                if (!value) c.Fail("missing");
                ReadKeyValue(*value, curve, key, c);
            }
            if (const json* ease = Member(keys[k], "ease")) {
                PathScope p(c, "ease");
                // "Step" sets a flag of its own and leaves key.ease at its default; other values
                // go to the Ease codec, which reports what it can't read.
                if (ease->is_string() && ease->get<std::string>() == "Step")
                    key.step = true;
                else
                    FieldCodec<Ease>::Read(*ease, key.ease, c);
            }
            curve.keys.push_back(key);
        }
        clip.curves.push_back(std::move(curve));
    }
    // The scope `cs` lasts until the function returns, so its segment is swapped by hand from
    // "curves" to "events". Pop and Push must stay paired, because the scope's end removes one
    // segment, whatever its name.
    c.Pop();
    c.Push("events");
    const json& events = List(j, "events", c);
    for (size_t i = 0; i < events.size(); ++i) {
        PathScope s(c, std::to_string(i));
        CheckMembers(events[i], {"time", "method", "arg"}, c);
        AnimEvent ev;
        ev.where = c.Where();
        ev.time = Number(events[i], "time", 0, c);
        if (ev.time < 0 || ev.time > clip.length) {
            PathScope p(c, "time");
            c.Fail(fmt::format("event time {} is outside the clip (0 to {})", ev.time, clip.length));
        }
        ev.method = Text(events[i], "method", c);
        // No registered type has it: the event could never reach anything.
        bool known = false;
        // The event doesn't say which type it is meant for, so a method of that name on one
        // registered type is enough. Whether the animated object carries that type isn't checked.
        for (auto& [typeName, info] : TypeRegistry::Get().All())
            if (info->FindMethod(ev.method)) known = true;
        if (!known) {
            PathScope p(c, "method");
            c.Fail("no component type has a method \"" + ev.method + "\"");
        }
        // An absent or null argument leaves ev.arg at its default. Numbers are kept as double,
        // whole ones included.
        if (const json* arg = Member(events[i], "arg")) {
            PathScope p(c, "arg");
            if (arg->is_string())
                ev.arg = arg->get<std::string>();
            else if (arg->is_number())
                ev.arg = arg->get<double>();
            else if (!arg->is_null())
                c.Fail("expected a text or a number");
        }
        clip.events.push_back(std::move(ev));
    }
    // Events may be listed in any order in the file. The stable sort keeps those with equal times
    // in file order, so two events at 0.5 stay as written.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    return clip;
}

}  // namespace

// Exact match, giving the index or -1. Parse also calls it on the half-built controller, where it
// sees just the parameters added so far.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Builds the controller in a local object, so a fault throws and leaves nothing half-made behind.
// Names become vector indices as they are read; these stay valid because parameters, clips and
// states are only appended to.
AnimatorController AnimatorController::Parse(const json& j, const std::string& file) {
    Cursor c(file);
    CheckMembers(j, {"parameters", "states", "defaultState", "transitions", "clips"}, c);
    AnimatorController out;
    out.file = file;

    const json& params = List(j, "parameters", c);
    {
        PathScope ps(c, "parameters");
        for (size_t i = 0; i < params.size(); ++i) {
            PathScope s(c, std::to_string(i));
            CheckMembers(params[i], {"name", "type", "default"}, c);
            AnimParameter p;
            p.name = Text(params[i], "name", c);
            // Runs before the push, so a match is an earlier parameter. A duplicate would be
            // unreachable, since FindParameter returns the first.
            if (out.FindParameter(p.name) >= 0) c.Fail("a second parameter \"" + p.name + "\"");
            std::string type = Text(params[i], "type", c);
            if (type == "bool")
                p.type = AnimParamType::Bool;
            else if (type == "trigger")
                p.type = AnimParamType::Trigger;
            else if (type == "float")
                p.type = AnimParamType::Float;
            else {
                PathScope t(c, "type");
                c.Fail("unknown parameter type \"" + type + "\" (bool, trigger or float)");
            }
            // Bools and triggers share the float storage as 1 or 0, so their default must be
            // written true or false, not as a number.
            if (const json* d = Member(params[i], "default")) {
                PathScope t(c, "default");
                if (p.type == AnimParamType::Float) {
                    if (!d->is_number()) c.Fail("expected a number");
                    p.defaultValue = d->get<float>();
                } else {
                    if (!d->is_boolean()) c.Fail("expected true or false");
                    p.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
                }
            }
            out.parameters.push_back(p);
        }
    }

    // Maps a clip's name to its index, because the clips' order needn't follow the file. The JSON
    // library's default object sorts its keys, so "run" written before "idle" still gives idle 0
    // and run 1.
    std::map<std::string, int> clipIndex;
    if (const json* clips = Member(j, "clips")) {
        PathScope cs(c, "clips");
        if (!clips->is_object()) c.Fail("expected an object of clips by name");
        for (auto it = clips->begin(); it != clips->end(); ++it) {
            PathScope s(c, it.key());
            clipIndex[it.key()] = static_cast<int>(out.clips.size());
            out.clips.push_back(ReadClip(it.key(), *it, c));
        }
    }

    const json& states = List(j, "states", c);
    {
        PathScope ss(c, "states");
        // This check also makes the default state 0 a valid index when the file names none.
        if (states.empty()) c.Fail("a controller needs at least one state");
        for (size_t i = 0; i < states.size(); ++i) {
            PathScope s(c, std::to_string(i));
            CheckMembers(states[i], {"name", "clip", "speed", "speedParameter", "behaviours"}, c);
            AnimState st;
            st.name = Text(states[i], "name", c);
            if (out.FindState(st.name) >= 0) c.Fail("a second state \"" + st.name + "\"");
            std::string clip = Text(states[i], "clip", c, false);
            // With no clip named, st.clip stays -1, the mark of a state without one.
            if (!clip.empty()) {
                auto it = clipIndex.find(clip);
                PathScope p(c, "clip");
                if (it == clipIndex.end()) c.Fail("no clip \"" + clip + "\"");
                st.clip = it->second;
            }
            st.speed = Number(states[i], "speed", 1, c);
            std::string speedParam = Text(states[i], "speedParameter", c, false);
            if (!speedParam.empty()) {
                PathScope p(c, "speedParameter");
                // Parameters are already read at this point, so a failed lookup is a real fault
                // and not a matter of order. The type check matters because bools and triggers are
                // also stored as floats.
                st.speedParameter = out.FindParameter(speedParam);
                if (st.speedParameter < 0) c.Fail("no parameter \"" + speedParam + "\"");
                if (out.parameters[static_cast<size_t>(st.speedParameter)].type != AnimParamType::Float)
                    c.Fail("the speed parameter \"" + speedParam + "\" is not a float");
            }
            const json& behaviours = List(states[i], "behaviours", c);
            PathScope bs(c, "behaviours");
            for (size_t b = 0; b < behaviours.size(); ++b) {
                PathScope bscope(c, std::to_string(b));
                // CheckMembers isn't used here because the allowed members depend on the named
                // type; the field loop below rejects unknown ones.
                const json& bj = behaviours[b];
                if (!bj.is_object()) c.Fail("expected {\"type\": \"Name\", <fields>}");
                std::string type = Text(bj, "type", c);
                const TypeInfo* info = TypeRegistry::Get().Find(type);
                // A throwaway instance for trying the fields on. It shows that the type can be
                // made and that the values can be read, and is dropped at the end of this pass.
                std::unique_ptr<Component> probe;
                {
                    PathScope t(c, "type");
                    if (!info) c.Fail("unknown state behaviour type \"" + type + "\"");
                    if (!info->create) c.Fail("\"" + type + "\" cannot be made");
                    probe = info->create();
                    // MakeBehaviours casts without a check and relies on this test.
                    if (!dynamic_cast<StateBehaviour*>(probe.get()))
                        c.Fail("\"" + type + "\" is not a state behaviour");
                }
                auto fields = std::make_shared<json>(json::object());
                for (auto it = bj.begin(); it != bj.end(); ++it) {
                    if (it.key() == "type") continue;
                    PathScope f(c, it.key());
                    const FieldInfo* field = info->FindField(it.key());
                    if (!field) c.Fail(type + " has no field \"" + it.key() + "\"");
                    // Reading into the probe makes a bad value fail at load, with its path. What
                    // is kept is the JSON, from which MakeBehaviours fills fresh instances.
                    field->read(*probe, *it, c);
                    (*fields)[it.key()] = *it;
                }
                st.behaviours.push_back(AnimBehaviourEntry{info, std::move(fields), c.Where()});
            }
            out.states.push_back(std::move(st));
        }
    }

    // If absent or empty, the default stays 0, the first state in the file. The lookup has to
    // follow the states section.
    if (std::string def = Text(j, "defaultState", c, false); !def.empty()) {
        PathScope p(c, "defaultState");
        out.defaultState = out.FindState(def);
        if (out.defaultState < 0) c.Fail("no state \"" + def + "\"");
    }

    const json& transitions = List(j, "transitions", c);
    {
        PathScope ts(c, "transitions");
        // Transitions from any state and from a named state are gathered apart, then joined with
        // the first group in front. Idle to run, "*" to hit, run to idle ends up as "*" to hit,
        // idle to run, run to idle.
        std::vector<AnimTransition> any, own;
        for (size_t i = 0; i < transitions.size(); ++i) {
            PathScope s(c, std::to_string(i));
            const json& tj = transitions[i];
            CheckMembers(tj, {"from", "to", "conditions", "exitTime", "canTransitionToSelf"}, c);
            AnimTransition t;
            std::string from = Text(tj, "from", c);
            // "*" is not looked up: t.from keeps its -1, which the sorting into two groups below
            // tests.
            if (from != "*") {
                PathScope p(c, "from");
                t.from = out.FindState(from);
                if (t.from < 0) c.Fail("no state \"" + from + "\"");
            }
            std::string to = Text(tj, "to", c);
            {
                PathScope p(c, "to");
                t.to = out.FindState(to);
                if (t.to < 0) c.Fail("a transition to no state: \"" + to + "\"");
            }
            // Presence decides, not the value, so an exit time of 0 still counts as having one.
            // Values above 1 are allowed: 2.5 means two and a half plays of the clip.
            if (Member(tj, "exitTime")) {
                t.hasExitTime = true;
                t.exitTime = Number(tj, "exitTime", 1, c);
                if (t.exitTime < 0) {
                    PathScope p(c, "exitTime");
                    c.Fail("exit time must be 0 or more");
                }
            }
            t.canTransitionToSelf = Flag(tj, "canTransitionToSelf", false, c);
            const json& conds = List(tj, "conditions", c);
            // Pushed by hand and popped after the loop, so errors beyond it are reported at the
            // transition itself. If a Fail throws in between, the missed Pop doesn't matter, as
            // the cursor is local to Parse.
            c.Push("conditions");
            for (size_t k = 0; k < conds.size(); ++k) {
                PathScope cscope(c, std::to_string(k));
                CheckMembers(conds[k], {"parameter", "mode", "value"}, c);
                AnimCondition cond;
                std::string param = Text(conds[k], "parameter", c);
                cond.parameter = out.FindParameter(param);
                if (cond.parameter < 0) {
                    PathScope p(c, "parameter");
                    c.Fail("no parameter \"" + param + "\"");
                }
                AnimParamType type = out.parameters[static_cast<size_t>(cond.parameter)].type;
                // Read as optional because a trigger condition may leave it out. For bools and
                // floats an absent mode arrives as empty text and fails in the branches below.
                std::string mode = Text(conds[k], "mode", c, false);
                PathScope m(c, "mode");
                if (type == AnimParamType::Trigger) {
                    // A trigger condition keeps the default mode, If, whether "set" is written or
                    // not.
                    if (!mode.empty() && mode != "set") c.Fail("a trigger condition has no mode but \"set\"");
                } else if (type == AnimParamType::Bool) {
                    if (mode == "true")
                        cond.mode = AnimConditionMode::If;
                    else if (mode == "false")
                        cond.mode = AnimConditionMode::IfNot;
                    else
                        c.Fail("a bool condition's mode is \"true\" or \"false\"");
                } else {
                    if (mode == "greater")
                        cond.mode = AnimConditionMode::Greater;
                    else if (mode == "less")
                        cond.mode = AnimConditionMode::Less;
                    else
                        c.Fail("a float condition's mode is \"greater\" or \"less\"");
                    // Number adds its own "value" segment, so "mode" is taken off first; otherwise
                    // a fault would be reported at ".../mode/value". It is put back because the
                    // scope `m` still has to remove it.
                    c.Pop();
                    cond.threshold = Number(conds[k], "value", 0, c);
                    c.Push("mode");
                }
                t.conditions.push_back(cond);
            }
            c.Pop();
            // With neither, nothing would hold the transition back. An exit time alone is enough.
            if (t.conditions.empty() && !t.hasExitTime)
                c.Fail("a transition needs conditions or an exit time");
            (t.from < 0 ? any : own).push_back(std::move(t));
        }
        out.transitions = std::move(any);
        for (auto& t : own) out.transitions.push_back(std::move(t));
    }
    return out;
}

namespace {
// Holds a share in each controller, keeping it alive between uses until ClearCache.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}
}  // namespace

// Paths that resolve to the same file share one controller. The entry is stored only after Parse
// succeeds, so a file that fails is not remembered and the next call reads it again.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    std::filesystem::path file = Resources::Resolve(path);
    std::string key = file.string();
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    auto json = Resources::LoadJson(path);
    auto controller = std::make_shared<const AnimatorController>(Parse(*json, Resources::DisplayName(file)));
    Cache()[key] = controller;
    return controller;
}

// Loads the controller just to check it and drops the result, which stays in the cache for a later
// Load. An empty path is valid and means no controller.
void FieldCodec<AnimatorControllerRef>::Read(const json& j, AnimatorControllerRef& out, ReadContext& ctx) {
    ReadAssetPath(j, AnimatorAsset::key, out.path, ctx);
    if (out.path.empty()) return;
    try {
        AnimatorController::Load(out.path);
    } catch (const DataError& e) {
        // Rethrown through the outer context, so the message gives the place in the scene or
        // template as well as the place in the controller file.
        ctx.Fail(e.what());
    }
}

// Controllers still held through a shared_ptr live on unchanged; the next Load of a path parses
// the file anew.
void AnimatorController::ClearCache() {
    Cache().clear();
}

// `state` must be a valid index, as it isn't checked here. Every call makes new objects, so
// animators sharing a controller don't share behaviour state.
std::vector<std::unique_ptr<StateBehaviour>> AnimatorController::MakeBehaviours(int state) const {
    std::vector<std::unique_ptr<StateBehaviour>> out;
    for (auto& entry : states[static_cast<size_t>(state)].behaviours) {
        std::unique_ptr<Component> made = entry.type->create();
        Cursor c(entry.where);
        // FindField's result is used without a null check because Parse stored only fields it had
        // found on this same type.
        for (auto it = entry.fields->begin(); it != entry.fields->end(); ++it)
            entry.type->FindField(it.key())->read(*made, *it, c);
        // The unchecked cast rests on Parse having tested an instance of this type with
        // dynamic_cast.
        out.emplace_back(static_cast<StateBehaviour*>(made.release()));
    }
    return out;
}

}  // namespace engine
