/*
 * Carries out what a component asks of its object and its world: switching on and off, calling
 * registered methods by name, and starting or stopping routines and delayed calls. Methods are
 * looked up in the type registry by the component's exact runtime type, so an unregistered type
 * has none. The world keeps the routines and delayed calls; the functions here check the request
 * and hand it over.
 */
#include "engine/core/Component.h"

#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <optional>
#include <typeinfo>

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner->transform();
}

// The flag changes even while the object is inactive or the component has not awakened. Enabling
// or disabling through the world waits for both, so a callback does not come ahead of Awake.
void Component::SetEnabled(bool value) {
    if (enabledSelf == value) return;
    enabledSelf = value;
    if (owner && owner->world) owner->world->RefreshFrame(*this);
    if (!owner || !owner->world || !owner->activeInHierarchy() || !awakened) return;
    if (value)
        owner->world->EnableComponent(*this);
    else
        owner->world->DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    return owner && enabledSelf && owner->activeInHierarchy();
}

bool Component::IsDestroying() const {
    return pendingDestroy || (owner && owner->IsDestroying());
}

const TypeInfo* Component::Type() const {
    return TypeRegistry::Get().Find(std::type_index(typeid(*this)));
}

// An unregistered type falls back to the compiler's own name for it, which varies between
// compilers and suits messages rather than data.
std::string Component::TypeName() const {
    const TypeInfo* t = Type();
    return t ? t->name : std::string(typeid(*this).name());
}

bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
    const TypeInfo* t = Type();
    const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
    if (!m) {
        Log::Error("{} on \"{}\" has no method \"{}\"", TypeName(), owner ? owner->name : "", method);
        return false;
    }
    std::string error;
    try {
        // Declared inside the try, so the scope has ended before a failure is logged. Without a
        // current world it stays empty and the method is still called.
        std::optional<World::BusyScope> busy;
        if (World::HasCurrent()) busy.emplace(World::Current());
        error = m->call(*this, arg);
    } catch (const std::exception& e) {
        error = std::string("threw: ") + e.what();
    }
    if (!error.empty()) {
        Log::Error("{}.{} on \"{}\": {}", TypeName(), method, owner ? owner->name : "", error);
        return false;
    }
    return true;
}

namespace {
// A destroyed component or object gives null silently, while a prototype or a missing world is
// also logged. Callers just return on null.
World* WorldOf(const Component& c, const char* what) {
    if (!c.IsAlive() || !c.gameObject().IsAlive()) return nullptr;
    World* w = World::HasCurrent() ? &World::Current() : nullptr;
    if (!w || c.gameObject().IsPrototype()) {
        Log::Error("{}: {} is not in a live world", what, c.TypeName());
        return nullptr;
    }
    return w;
}
}  // namespace

RoutineId Component::StartCoroutine(Routine routine) {
    return StartCoroutine(std::string(), std::move(routine));
}

RoutineId Component::StartCoroutine(std::string name, Routine routine) {
    World* w = WorldOf(*this, "StartCoroutine");
    if (!w) return 0;
    if (!owner->activeInHierarchy()) {
        Log::Warning("routine \"{}\" of {} not started: \"{}\" is inactive", name, TypeName(), owner->name);
        return 0;
    }
    return w->StartRoutine(*this, std::move(name), std::move(routine));
}

RoutineId Component::StartCoroutine(std::string_view name) {
    const TypeInfo* t = Type();
    const MethodInfo* m = t ? t->FindMethod(name) : nullptr;
    if (!m || !m->isRoutine) {
        Log::Error("{} on \"{}\" has no routine \"{}\"", TypeName(), owner->name, name);
        return 0;
    }
    World* w = WorldOf(*this, "StartCoroutine");
    if (!w) return 0;
    // The registered call starts it under the next id (0 if it was refused).
    RoutineId id = w->nextRoutineId;
    CallMethod(name);
    // If the next id was 7 and the counter has moved past 7, the routine got 7; if it still stands
    // at 7, nothing started and the result is 0.
    return w->nextRoutineId > id ? id : 0;
}

void Component::StopCoroutine(std::string_view name) {
    if (World* w = WorldOf(*this, "StopCoroutine")) w->StopRoutines(*this, name);
}

void Component::StopCoroutine(RoutineId id) {
    if (World* w = WorldOf(*this, "StopCoroutine")) w->StopRoutine(*this, id);
}

void Component::StopAllCoroutines() {
    if (World* w = WorldOf(*this, "StopAllCoroutines")) w->StopAllRoutines(*this);
}

void Component::Invoke(std::string_view method, float delay) {
    // The rate of -1 marks a call that does not repeat.
    InvokeRepeating(method, delay, -1);
}

void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
    World* w = WorldOf(*this, "Invoke");
    if (!w) return;
    const TypeInfo* t = Type();
    // Checked now, so a misspelt name is reported at the request and not after the delay.
    if (!t || !t->FindMethod(method)) {
        Log::Error("Invoke: {} on \"{}\" has no method \"{}\"", TypeName(), owner->name, method);
        return;
    }
    w->AddInvoke(*this, std::string(method), delay, rate);
}

void Component::CancelInvoke() {
    if (World::HasCurrent()) World::Current().CancelInvokes(*this, {});
}

void Component::CancelInvoke(std::string_view method) {
    // An empty name is ignored here because the world takes it to mean all of the component's
    // calls, as CancelInvoke() relies on.
    if (World::HasCurrent() && !method.empty()) World::Current().CancelInvokes(*this, method);
}

bool Component::IsInvoking() const {
    return World::HasCurrent() && World::Current().IsInvoking(*this, {});
}

bool Component::IsInvoking(std::string_view method) const {
    return World::HasCurrent() && !method.empty() && World::Current().IsInvoking(*this, method);
}

}  // namespace engine
