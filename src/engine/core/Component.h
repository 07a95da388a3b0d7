#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>

namespace engine {

class Collider2D;
class GameObject;
class Transform;
struct Collision2D;
struct TypeInfo;
struct RoutineEntry;
struct InvokeEntry;

// The one argument a method called by name may take: none, text, number or object.
using MethodArg = std::variant<std::monostate, std::string, double, GameObject*>;

// A routine's identity, for stopping that one routine.
using RoutineId = unsigned long long;

// Base of all behaviour attached to a GameObject.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;

    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    // Destroy was asked for; the component still lives until the end of the frame.
    bool IsDestroying() const;

    template <typename T>
    T* GetComponent() const;

    // Lifecycle, in the world's frame order.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contacts of this object's colliders, after each physics step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // A renderer of this object came into or left the main camera's view
    // (checked after LateUpdate).
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Routines run their first stretch at once; they stop when the object is
    // deactivated and die with the component.
    RoutineId StartCoroutine(Routine routine);
    RoutineId StartCoroutine(std::string name, Routine routine);
    // Starts the routine method registered under `name` for this type.
    RoutineId StartCoroutine(std::string_view name);
    void StopCoroutine(std::string_view name);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Delayed calls of registered methods, in scaled time.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // The registered type of this component, or null for an unregistered one.
    const TypeInfo* Type() const;
    std::string TypeName() const;
    // Calls a registered method; logs and returns false if there is none or the
    // argument does not fit.
    bool CallMethod(std::string_view method, const MethodArg& arg = {});

protected:
    // A copy carries the fields, never the identity or the lifecycle state.
    Component(const Component& other)
        : Object(other), enabledSelf(other.enabledSelf), framePhases(other.framePhases) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class World;
    friend class Scene;
    friend class TypeRegistry;

    using CloneFn = std::unique_ptr<Component> (*)(const Component&);

    // The per-frame callbacks a type overrides: the frame walks only those that do.
    enum FramePhase : unsigned char { kUpdatePhase, kLateUpdatePhase, kPhaseCount };
    static constexpr unsigned char kEveryPhase = (1u << kPhaseCount) - 1;
    template <typename T>
    static constexpr unsigned char PhasesOf() {
        unsigned char phases = 0;
        // Not resolvable here (an overload, not public): assume it takes part.
        if constexpr (requires { &T::Update; }) {
            if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) phases |= 1u << kUpdatePhase;
        } else {
            phases |= 1u << kUpdatePhase;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
                phases |= 1u << kLateUpdatePhase;
        } else {
            phases |= 1u << kLateUpdatePhase;
        }
        return phases;
    }

    GameObject* owner = nullptr;
    CloneFn cloneFn = nullptr;
    bool enabledSelf = true;
    bool awakened = false;
    bool started = false;
    bool enableNotified = false;  // OnEnable ran and OnDisable has not yet
    bool pendingDestroy = false;
    bool destroyNotified = false;  // its OnDestroy is running or has run
    int worldIndex = -1;
    int typeBucket = -1;  // the world's list of live components of its exact type
    int bucketSlot = -1;  // place in that list

    // The world's bookkeeping, so that neither the frame nor a teardown searches.
    unsigned char framePhases = kEveryPhase;  // made without its type known: all
    bool inFrame = false;                     // enabled, active and not dying: takes part
    bool dying = false;                       // IsDestroying(), kept for the routine walk
    int startSlot = -1;                       // place in the world's queue of components to start
    int phaseSlot[kPhaseCount] = {-1, -1};    // place in the world's list of each phase
    RoutineEntry* routineList = nullptr;      // its running routines
    InvokeEntry* invokeList = nullptr;        // its pending delayed calls
};

// dynamic_cast<T*> for components. A failing cast walks the whole class graph, and the frame
// asks the same few (exact type, T) pairs over and over: the answer of each pair is kept, as
// the offset from the Component part to the T part, which one exact type never changes.
template <typename T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    auto [it, fresh] = offsets.try_emplace(&typeid(*c), kNotA);
    if (fresh) {
        if (T* t = dynamic_cast<T*>(c))
            it->second = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c);
    }
    if (it->second == kNotA) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second);
}

}  // namespace engine
