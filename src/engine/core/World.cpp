// The world: its scenes, objects, systems and frame. In this file, in order:
//   set-up            the world's run, systems in their declared order, guarded callbacks
//   objects           creating, finding, destroying, persistence, the type index
//   lifecycle         waking, enabling, activation, starting and the per-frame lists
//   routines and delayed calls
//   the frame         Step: input, fixed steps, Update, routines, LateUpdate, drawing, end of frame
#include "engine/core/World.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/RunState.h"
#include "engine/core/ScenePrototype.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// The innermost living world. A new world puts itself here and remembers the one before it, so
// worlds must end in the reverse order of their creation.
World* currentWorld = nullptr;
// Shared by all worlds of the process, and kept when a world ends.
World::SceneSource sceneSource = nullptr;
constexpr double kTimeEpsilon = 1e-9;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

// One running routine. The entry owns the coroutine frame. The bare owner pointer holds because
// Release() stops a component's routines before the component is freed, and a dead entry's owner
// is not read again.
struct RoutineEntry {
    Component* owner;
    std::string name;
    RoutineId id;
    Routine::Handle handle;
    bool dead = false;
    // The owner's other live routines.
    RoutineEntry* prev = nullptr;
    RoutineEntry* next = nullptr;

    ~RoutineEntry() {
        if (handle) handle.destroy();
    }
};

// One delayed or repeating call by method name. Entries live on the heap, so the owner's list may
// link them directly while the world's vector grows.
struct InvokeEntry {
    Ref<Component> owner;
    std::string method;
    // Scaled time of the next call; -1 marks an entry that is retired and waits to be freed.
    double due;
    float rate;  // < 0: once
    // The owner's other pending calls.
    InvokeEntry* prev = nullptr;
    InvokeEntry* next = nullptr;
};

namespace {

// Puts e at the front of a list threaded through the entries themselves, so the newest entry comes
// first and no memory is allocated.
template <typename E>
void LinkFirst(E*& head, E& e) {
    e.prev = nullptr;
    e.next = head;
    if (head) head->prev = &e;
    head = &e;
}

// Takes e off the list that starts at head. The entry must be on that list: a second call would
// find prev and next null and set head to null, losing the others. KillRoutine and RetireInvoke
// therefore check their dead marks first.
template <typename E>
void Unlink(E*& head, E& e) {
    if (e.prev)
        e.prev->next = e.next;
    else
        head = e.next;
    if (e.next) e.next->prev = e.prev;
    e.prev = e.next = nullptr;
}

}  // namespace

// Closes the gaps that Detach leaves among the roots and renumbers the rest. With A, null, C the
// object C moves from slot 2 to slot 1 and the list shrinks to two. With no holes it returns at
// once and leaves the slot numbers as they are.
void Scene::Compact() const {
    if (holes == 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < roots.size(); ++i) {
        if (!roots[i]) continue;
        roots[i]->rootSlot = kept;
        if (kept != i) roots[kept] = std::move(roots[i]);
        ++kept;
    }
    roots.resize(kept);
    holes = 0;
}

World::World() : run(RunState::StartForWorld()), activeStorage(std::make_unique<Scene>("")) {
    active = activeStorage.get();
    previous = currentWorld;
    currentWorld = this;
    run->time = {};
}

// The busy scope makes a scene load asked for by a teardown callback a request instead of a load
// in the middle of the teardown. The outer loop is needed because destroying a persistent object
// may create new roots in the active scene.
World::~World() {
    BusyScope scope(*this);
    // Tear down as a quit would: every object gets its OnDisable and OnDestroy, also
    // those that teardown callbacks make.
    while (!active->roots.empty() || !persistent.roots.empty()) {
        UnloadActiveScene();
        while (!persistent.roots.empty()) FinishDestroy(*persistent.roots.back());
    }
    // Entries that were killed during the teardown are still held here; clearing them frees their
    // coroutine frames while the systems still exist.
    routines.clear();
    systemCache.clear();
    systems.clear();
    RunState::EndForWorld(std::move(run));
    currentWorld = previous;
}

World& World::Current() {
    if (!currentWorld) {
        Log::Error("no world exists; the app or test must create one first");
        std::abort();
    }
    return *currentWorld;
}

bool World::HasCurrent() {
    return currentWorld != nullptr;
}

// The sort is stable, so systems with equal Order() run in the order they were added.
void World::SortSystems() {
    std::stable_sort(systems.begin(), systems.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    systemsUnsorted = false;
}

// Calls every system in order. Walks may nest, and only the outermost one may sort, since sorting
// under a running walk would make it skip or repeat systems. The size is read again on each turn,
// so a system added during the walk is reached by it too. The Walk object lowers the count even
// when a call throws.
template <typename F>
void World::EachSystem(F&& call) {
    if (systemsUnsorted && systemWalks == 0) SortSystems();
    struct Walk {
        int& walks;
        ~Walk() { --walks; }
    } walk{++systemWalks};
    for (size_t i = 0; i < systems.size(); ++i) call(*systems[i]);
}

WorldSystem& World::AddSystem(std::unique_ptr<WorldSystem> system) {
    WorldSystem& added = *system;
    systems.push_back(std::move(system));
    if (systemWalks > 0)
        systemsUnsorted = true;  // a walk is under way: its indices must keep their systems
    else
        SortSystems();
    return added;
}

namespace {

// Only from inside a catch block.
void ReportThrow(const Component& c, const char* what) {
    // Throws the current exception again, so that one place can tell standard exceptions from
    // others for both Guard and RunPhase. With no exception in flight, this throw would end the
    // program.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("{} of {} on \"{}\" threw: {}", what, c.TypeName(), c.gameObject().name, e.what());
    } catch (...) {
        Log::Error("{} of {} on \"{}\" threw", what, c.TypeName(), c.gameObject().name);
    }
}

}  // namespace

// Runs one callback with the world marked busy, so a scene load asked for inside it waits. An
// exception is logged and goes no further: the caller's loop over components carries on, and the
// lifecycle flags set before the call stay set.
template <typename F>
void World::Guard(Component& c, const char* what, F&& f) {
    BusyScope scope(*this);
    try {
        f();
    } catch (...) {
        ReportThrow(c, what);
    }
}

// ---- objects ----

void World::Register(GameObject& object) {
    // Components that already have an index are left alone, so none is listed twice.
    object.world = this;
    for (auto& c : object.components)
        if (c->worldIndex < 0) Register(*c);
    for (auto& child : object.children) Register(*child);
}

// Enters the component in two lists: the world's list of components and the one for its exact
// dynamic type. It keeps its position in both, which lets Release take it out without a search.
void World::Register(Component& component) {
    component.worldIndex = static_cast<int>(components.size());
    components.push_back(&component);
    auto [it, fresh] = bucketOf.try_emplace(typeid(component), static_cast<int>(buckets.size()));
    // Each list has its own heap block, so the pointers that MatchingLists hands out stay good
    // when a new type makes the outer vector grow.
    if (fresh) buckets.push_back(std::make_unique<std::vector<Component*>>());
    std::vector<Component*>& list = *buckets[static_cast<size_t>(it->second)];
    component.typeBucket = it->second;
    component.bucketSlot = static_cast<int>(list.size());
    list.push_back(&component);
}

// Finds the per-type lists whose components pass `test`. The answer for a type is remembered: -1
// is not yet known, 0 is no, 1 is yes. A later search only tests types that are new or had no
// instance before, and rebuilds the result only when one of those was decided.
const std::vector<const std::vector<Component*>*>& World::MatchingLists(std::type_index searched,
                                                                       TypeTest test) {
    TypeMatch& m = typeMatches[searched];
    m.matches.resize(buckets.size(), -1);
    bool changed = false;
    for (size_t i = 0; i < m.matches.size(); ++i) {
        // A type's verdict needs one live instance to ask; an empty list waits.
        if (m.matches[i] >= 0 || buckets[i]->empty()) continue;
        m.matches[i] = test(buckets[i]->front()) ? 1 : 0;
        changed = true;
    }
    if (changed) {
        m.lists.clear();
        for (size_t i = 0; i < m.matches.size(); ++i)
            if (m.matches[i] == 1) m.lists.push_back(buckets[i].get());
    }
    return m.lists;
}

// Takes ownership of a detached tree and hangs it under parent, or among the roots of scene when
// parent is null. A tree new to this world is registered; one that only moves keeps its
// registration and has its place in the frame worked out again. No callback runs here.
GameObject* World::Adopt(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene) {
    GameObject* raw = object.get();
    raw->parent = parent;
    if (parent) {
        parent->children.push_back(std::move(object));
    } else {
        raw->rootSlot = scene->roots.size();
        scene->roots.push_back(std::move(object));
    }
    // A move may take the tree into or out of one that is being destroyed.
    bool moved = raw->world == this;
    std::vector<GameObject*> stack{raw};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene = scene;
        if (moved)
            for (auto& c : o->components) RefreshFrame(*c);
        for (auto& child : o->children) stack.push_back(child.get());
    }
    if (!moved) Register(*raw);
    return raw;
}

// Unlinks an object from its parent or scene and hands its ownership to the caller. Registration,
// world and scene pointer stay as they were, which is how Adopt recognises a move.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    std::unique_ptr<GameObject> holder;
    if (object.parent) {
        auto& list = object.parent->children;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
        holder = std::move(*it);
        list.erase(it);
        object.parent = nullptr;
        return holder;
    }
    const Scene& scene = *object.scene;
    auto& roots = scene.roots;
    // The stored slot is only a hint and may be out of date. If another object sits there, the
    // holes are closed and the object is searched for; the search is still needed because Compact
    // does nothing when there are no holes.
    if (object.rootSlot >= roots.size() || roots[object.rootSlot].get() != &object) {
        scene.Compact();
        auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == &object; });
        object.rootSlot = static_cast<size_t>(it - roots.begin());
    }
    holder = std::move(roots[object.rootSlot]);
    // A root in the middle leaves a null, so the other roots keep their slots. Taking the last
    // root also drops the nulls before it: from A, null, C, removing C leaves just A and no holes.
    // The teardown loops rely on this, as they dereference roots.back().
    if (object.rootSlot + 1 < roots.size()) {
        ++scene.holes;
    } else {
        roots.pop_back();
        for (; !roots.empty() && !roots.back(); --scene.holes) roots.pop_back();
    }
    return holder;
}

// Returns the parent to use. Null is allowed and means a root; a parent outside this world is
// reported and replaced by null, so callers go on with a usable value.
GameObject* World::CheckParent(GameObject* parent, const std::string& what) {
    if (parent && parent->world != this) {
        // A prototype holding live objects would give them to every copy and free them
        // behind the world's back.
        Log::Error("\"{}\" cannot go under \"{}\", which is not live in this world; it is made a root", what,
                   parent->name);
        return nullptr;
    }
    return parent;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    parent = CheckParent(parent, name);
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = Adopt(std::move(object), parent, parent ? parent->scene : active);
    // Set directly from the parent, with no activation pass.
    raw->activeInHierarchyFlag = parent ? parent->activeInHierarchyFlag : true;
    return raw;
}

// Copies an object, its components and its children without attaching the result to a world.
// `table` gathers original-to-copy pairs and `clones` the new components. References inside the
// copies still point at the originals until the caller runs RemapFields, which must wait for the
// whole copy because a field may refer to an object copied later.
std::unique_ptr<GameObject> World::CloneTree(const GameObject& src, RemapTable& table,
                                             std::vector<Component*>& clones) {
    auto copy = std::make_unique<GameObject>(src.name);
    copy->tag = src.tag;
    copy->layer = src.layer;
    copy->activeSelfFlag = src.activeSelfFlag;
    copy->transform().localPosition = src.transform().localPosition;
    copy->transform().localRotation = src.transform().localRotation;
    copy->transform().localScale = src.transform().localScale;
    table[&src] = copy.get();
    for (auto& c : src.Components()) {
        // Parts already marked for destruction are left out of the copy, here and among the
        // children below.
        if (c->IsDestroying()) continue;
        std::unique_ptr<Component> clone = c->cloneFn ? c->cloneFn(*c) : nullptr;
        if (!clone) {
            Log::Error("cannot copy {} on \"{}\": its type cannot be copied", c->TypeName(), src.name);
            continue;
        }
        table[c.get()] = clone.get();
        clones.push_back(clone.get());
        // Lets the copy be copied in its turn.
        clone->cloneFn = c->cloneFn;
        clone->owner = copy.get();
        copy->components.push_back(std::move(clone));
    }
    for (auto& child : src.Children()) {
        if (child->IsDestroying()) continue;
        auto childCopy = CloneTree(*child, table, clones);
        childCopy->parent = copy.get();
        copy->children.push_back(std::move(childCopy));
    }
    return copy;
}

namespace {

// Moves the registered fields of c, those of its base types included, from originals to their
// copies. Fields that are not registered keep what the copy constructor gave them.
void RemapFields(Component& c, const RemapTable& table) {
    for (const TypeInfo* t = c.Type(); t; t = t->Base())
        for (auto& f : t->fields) f.remap(c, table);
}

}  // namespace

// Copies a tree and fixes its references but leaves it outside the world: nothing is registered
// and no Awake or OnEnable runs.
std::unique_ptr<GameObject> World::CopyDetached(const GameObject& original) {
    RemapTable table;
    std::vector<Component*> clones;
    auto copy = CloneTree(original, table, clones);
    for (Component* c : clones) RemapFields(*c, table);
    return copy;
}

// Only links the two objects. It is for trees outside the world, as it sets no scene, registers
// nothing and updates no active flags.
void World::AppendDetachedChild(GameObject& parent, std::unique_ptr<GameObject> child) {
    child->parent = &parent;
    parent.children.push_back(std::move(child));
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
    return InstantiateWith({&original}, parent, nullptr).front();
}

GameObject* World::Instantiate(const GameObject& original, Vec3 position, float rotation,
                               GameObject* parent) {
    Pose pose{position, rotation};
    return InstantiateWith({&original}, parent, &pose).front();
}

std::vector<GameObject*> World::InstantiateAll(const std::vector<const GameObject*>& originals,
                                               GameObject* parent) {
    return InstantiateWith(originals, parent, nullptr);
}

// The common path of the Instantiate calls: clone, remap, adopt, place, then activate. The
// originals share one table, so a reference from one original into another leads to the copy of
// that other one.
std::vector<GameObject*> World::InstantiateWith(const std::vector<const GameObject*>& originals,
                                                GameObject* parent, const Pose* pose) {
    if (!originals.empty()) parent = CheckParent(parent, originals.front()->name);
    RemapTable table;
    std::vector<Component*> clones;
    std::vector<std::unique_ptr<GameObject>> copies;
    for (const GameObject* o : originals) copies.push_back(CloneTree(*o, table, clones));
    for (Component* c : clones) RemapFields(*c, table);

    std::vector<GameObject*> out;
    for (auto& copy : copies) {
        out.push_back(Adopt(std::move(copy), parent, parent ? parent->scene : active));
    }
    // Done after Adopt, since a world position needs the parent in place. Only the first copy is
    // placed; the callers that give a pose pass exactly one original.
    if (pose) {
        // Placed before it wakes: Awake and OnEnable see where it is.
        out.front()->transform().SetPosition(pose->position);
        out.front()->transform().SetRotation(pose->rotation);
    }
    for (GameObject* raw : out) {
        // Children of the copy start inactive too, so activation reaches them all.
        std::vector<GameObject*> stack{raw};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->activeInHierarchyFlag = false;
            for (auto& child : o->children) stack.push_back(child.get());
        }
    }
    // Every root's flags before any callback, so a scene's Awake finds the other roots.
    bool parentActive = parent ? parent->activeInHierarchyFlag : true;
    // Held as Ref because an early callback may bring about the end of an object that is still
    // waiting for its own.
    std::vector<Ref<GameObject>> changed;
    for (GameObject* raw : out) raw->UpdateActiveFlags(parentActive, changed);
    NotifyActivation(changed);
    return out;
}

// A null original gives null, so a component may pass on a template field that was left unset.
GameObject* Instantiate(const GameObject* original, Vec3 position, float rotation, GameObject* parent) {
    return original ? World::Current().Instantiate(*original, position, rotation, parent) : nullptr;
}

// Keeps the whole tree that contains the object, since scenes hold only roots. The move runs no
// callbacks; objects outside this world, and trees that are already persistent, are left alone.
void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->world != this) return;
    GameObject* root = &object->transform().Root()->gameObject();
    if (root->scene == &persistent) return;
    std::unique_ptr<GameObject> holder = Detach(*root);
    Adopt(std::move(holder), nullptr, &persistent);
}

// ---- lifecycle ----

void World::NotifyActivation(const std::vector<Ref<GameObject>>& changed) {
    for (auto& ref : changed) {
        GameObject* o = ref.Get();
        if (!o) continue;
        // A callback may have flipped it again since: act on the state it has now.
        if (o->activeInHierarchyFlag)
            OnActivated(*o);
        else
            OnDeactivated(*o);
    }
}

// Wakes the components of an object that has become active, then enables them. Awake also runs for
// a component that is switched off; only OnEnable depends on enabledSelf.
void World::OnActivated(GameObject& object) {
    if (object.destroyNotified) return;  // no OnDisable or OnDestroy would follow
    // A callback may add or remove components, so the walk uses its own list. What is added
    // meanwhile is not part of this pass.
    std::vector<Ref<Component>> snapshot;
    for (auto& c : object.components) snapshot.emplace_back(c.get());
    for (auto& ref : snapshot) {
        Component* c = ref.Get();
        if (!c || c->pendingDestroy || !object.activeInHierarchyFlag) continue;
        if (!c->awakened) {
            // Set before the call, so that an activation from inside Awake cannot run Awake a
            // second time.
            c->awakened = true;
            RefreshFrame(*c);
            Guard(*c, "Awake", [&] { c->Awake(); });
        }
        // Checked again because Awake may have switched off or destroyed the component, or hidden
        // its object.
        if (c->enabledSelf && !c->pendingDestroy && object.activeInHierarchyFlag) EnableComponent(*c);
    }
}

void World::OnDeactivated(GameObject& object) {
    std::vector<Ref<Component>> snapshot;
    for (auto& c : object.components) snapshot.emplace_back(c.get());
    for (auto& ref : snapshot) {
        // An OnDisable may have shown the object again: the rest stay enabled.
        if (object.activeInHierarchyFlag) return;
        if (Component* c = ref.Get()) {
            DisableComponent(*c);
            // Hiding an object ends its components' routines. DisableComponent by itself does not
            // touch them.
            StopAllRoutines(*c);
        }
    }
}

void World::EnableComponent(Component& c) {
    // Once its teardown has begun no OnDisable would follow.
    if (c.enableNotified || c.destroyNotified || c.owner->destroyNotified) return;
    // The flag changes before the callback, here and in DisableComponent, so OnEnable and
    // OnDisable alternate even when a callback switches the component again.
    c.enableNotified = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
    if (!c.enableNotified) return;
    c.enableNotified = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

// Every change that decides whether a component takes part in the frame (waking,
// enabling, activation, Destroy, a move into or out of a dying tree) comes through
// here, so the frame itself checks one flag.
void World::RefreshFrame(Component& c) {
    // Kept in a field of its own because ResumeRoutines reads it for every live routine.
    c.dying = c.pendingDestroy || c.owner->IsDestroying();
    bool takesPart =
        c.worldIndex >= 0 && c.awakened && c.enabledSelf && c.owner->activeInHierarchyFlag && !c.dying;
    if (takesPart == c.inFrame) return;
    c.inFrame = takesPart;
    // A component that has not started waits in the start queue and joins the phase lists only in
    // RunStarts. It keeps its queue slot when switched off, so switching it off and on again does
    // not queue it twice.
    if (!c.started) {
        if (takesPart && c.startSlot < 0) {
            c.startSlot = static_cast<int>(startQueue.size());
            startQueue.push_back(&c);
        }
        return;
    }
    // A started component that leaves the frame keeps its slot and is only counted as stale; on
    // return it takes the same slot again. Switching off and on takes stale from 0 to 1 and back
    // to 0, and the component keeps its turn, unless CompactPhase ran in between, in which case it
    // joins at the end.
    for (int p = 0; p < Component::kPhaseCount; ++p) {
        if (c.phaseSlot[p] >= 0) {
            if (takesPart)
                --phases[p].stale;
            else
                ++phases[p].stale;
        } else if (takesPart && (c.framePhases & (1u << p))) {
            c.phaseSlot[p] = static_cast<int>(phases[p].items.size());
            phases[p].items.push_back(&c);
        }
    }
}

void World::RefreshFrameTree(GameObject& root) {
    for (auto& c : root.components) RefreshFrame(*c);
    for (auto& child : root.children) RefreshFrameTree(*child);
}

// Adds a newly started component to the lists of the phases its type takes part in.
void World::JoinPhases(Component& c) {
    for (int p = 0; p < Component::kPhaseCount; ++p) {
        if (c.phaseSlot[p] >= 0 || !(c.framePhases & (1u << p))) continue;
        c.phaseSlot[p] = static_cast<int>(phases[p].items.size());
        phases[p].items.push_back(&c);
    }
}

// Closes the gaps in a phase list while keeping its order, and takes away the slots of components
// that are out of the frame. It changes indices, so it must not run while RunPhase is walking the
// same list.
void World::CompactPhase(int p) {
    FrameList& list = phases[p];
    size_t kept = 0;
    for (Component* c : list.items) {
        if (!c) continue;
        if (!c->inFrame) {
            c->phaseSlot[p] = -1;
            continue;
        }
        c->phaseSlot[p] = static_cast<int>(kept);
        list.items[kept++] = c;
    }
    list.items.resize(kept);
    list.stale = 0;
}

// Only marks the object. Its subtree leaves the frame at once, but callbacks and freeing wait for
// EndOfFrame, so pointers held during this frame stay usable. Null and repeated calls do nothing.
void World::Destroy(GameObject* object, float delay) {
    if (!object || !object->IsAlive()) return;
    if (object->world != this) {
        Log::Error("Destroy of \"{}\": a template's prototype cannot be destroyed", object->name);
        return;
    }
    if (delay > 0) {
        // Counted in scaled time, so the delay stands still while timeScale is 0. The object is
        // not marked yet and takes part in the frame until then.
        delayedDestroys.push_back({Ref<GameObject>(object), {}, Time::time + delay});
        return;
    }
    if (object->pendingDestroy) return;
    object->pendingDestroy = true;
    pendingObjects.emplace_back(object);
    RefreshFrameTree(*object);
}

void World::Destroy(Component* component, float delay) {
    if (!component || !component->IsAlive()) return;
    if (!component->owner || component->owner->world != this) return;
    if (delay > 0) {
        delayedDestroys.push_back({{}, Ref<Component>(component), Time::time + delay});
        return;
    }
    if (component->pendingDestroy) return;
    component->pendingDestroy = true;
    pendingComponents.emplace_back(component);
    RefreshFrame(*component);
}

void World::FinishDestroy(Component& c) {
    // Set first, so that nothing the callbacks do can enable the component again.
    c.destroyNotified = true;
    if (c.owner->activeInHierarchyFlag) DisableComponent(c);
    // A component that never woke gets no OnDestroy.
    if (c.awakened) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    GameObject& owner = *c.owner;
    auto it = std::find_if(owner.components.begin(), owner.components.end(),
                           [&](auto& p) { return p.get() == &c; });
    if (it == owner.components.end()) return;
    // The holder keeps the component alive through Release, when the systems still look at it; it
    // is freed as this method returns.
    std::unique_ptr<Component> holder = std::move(*it);
    owner.components.erase(it);
    Release(c);
}

// Removes every trace of a component from the world before its memory goes: routines, delayed
// calls, queue and phase slots, and both component lists.
void World::Release(Component& c) {
    StopAllRoutines(c);
    CancelInvokes(c, {});
    EachSystem([&](WorldSystem& s) { s.OnComponentDestroyed(c); });
    // Slots in the queue and the phase lists are set to null, not erased, because other components
    // remember their index in them.
    if (c.startSlot >= 0) startQueue[static_cast<size_t>(c.startSlot)] = nullptr;
    c.startSlot = -1;
    for (int p = 0; p < Component::kPhaseCount; ++p) {
        if (c.phaseSlot[p] < 0) continue;
        phases[p].items[static_cast<size_t>(c.phaseSlot[p])] = nullptr;
        // One that was out of the frame has already been counted as stale; only one still in the
        // frame adds a new gap.
        if (c.inFrame) ++phases[p].stale;
        c.phaseSlot[p] = -1;
    }
    c.inFrame = false;
    if (c.worldIndex >= 0) {
        // The last component fills the gap: releasing A from A, B, C leaves C, B, and C's index
        // becomes 0. When c is itself the last, it is written over itself and popped, so its index
        // must be cleared after this and not before.
        Component* last = components.back();
        components[static_cast<size_t>(c.worldIndex)] = last;
        last->worldIndex = c.worldIndex;
        components.pop_back();
        c.worldIndex = -1;
    }
    if (c.typeBucket >= 0) {
        // The same exchange in the list of its exact type.
        std::vector<Component*>& list = *buckets[static_cast<size_t>(c.typeBucket)];
        Component* last = list.back();
        list[static_cast<size_t>(c.bucketSlot)] = last;
        last->bucketSlot = c.bucketSlot;
        list.pop_back();
        c.typeBucket = c.bucketSlot = -1;
    }
}

void World::FinishDestroy(GameObject& object) {
    // Callbacks first, over the whole subtree, while every part is still alive. They may
    // take objects out of the subtree (those live on) or put some in (those hear of it too).
    Ref<GameObject> self(&object);
    // The lists keep their room from one object to the next; a nested call (nothing
    // expects one) gets lists of its own.
    Scratch own;
    Scratch& scratch = teardownScratch.inUse ? own : teardownScratch;
    struct Lease {
        Scratch& s;
        explicit Lease(Scratch& scratch) : s(scratch) { s.inUse = true; }
        ~Lease() {
            s.notified.clear();
            s.order.clear();
            s.comps.clear();
            s.inUse = false;
        }
    } lease(scratch);
    auto& notified = scratch.notified;
    auto& order = scratch.order;
    auto& stack = scratch.stack;
    auto& comps = scratch.comps;
    // Repeats until a pass finds no object that has yet to hear of its end. A child that OnDestroy
    // adds to the subtree is thus found on the next pass.
    while (true) {
        order.clear();
        stack.assign(1, &object);
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!o->destroyNotified) order.emplace_back(o);
            // Children go on the stack in reverse, so they come off in sibling order: a parent
            // hears first, then its first child with everything under it. Children of objects
            // already notified are visited too, since new ones may have been added there.
            for (auto it = o->children.rbegin(); it != o->children.rend(); ++it) stack.push_back(it->get());
        }
        if (order.empty()) break;
        for (auto& ref : order) {
            GameObject* o = ref.Get();
            // A callback earlier in this pass may have freed the object, ended it or moved it out
            // of the subtree.
            if (!o || o->destroyNotified || !o->transform().IsChildOf(&object.transform())) continue;
            o->pendingDestroy = true;
            o->destroyNotified = true;
            notified.push_back(ref);
            for (auto& c : o->components) RefreshFrame(*c);
            comps.clear();
            for (auto& c : o->components) comps.emplace_back(c.get());
            // All of the object's OnDisable calls come before its first OnDestroy.
            for (auto& cref : comps)
                if (Component* c = cref.Get(); c && o->activeInHierarchyFlag) DisableComponent(*c);
            for (auto& cref : comps)
                if (Component* c = cref.Get(); c && c->awakened)
                    Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
        // A callback may have led to the end of the object itself; there is then nothing left to
        // detach.
        if (!self) return;
    }
    // One that heard of its end and then left the subtree goes too, on the next pass.
    for (auto& ref : notified)
        if (GameObject* o = ref.Get(); o && !o->transform().IsChildOf(&object.transform()))
            pendingObjects.push_back(ref);
    ReleaseObject(Detach(object));
}

// Clears the whole tree from the world's lists first and frees it afterwards, so that no list
// points at freed memory in between.
void World::ReleaseObject(std::unique_ptr<GameObject> object) {
    ReleaseTree(*object);
    object.reset();
}

// Parents are released before children. The systems hear of an object after its components have
// been released, while it and its children are still in memory.
void World::ReleaseTree(GameObject& o) {
    for (auto& c : o.components) Release(*c);
    EachSystem([&](WorldSystem& s) { s.OnObjectDestroyed(o); });
    for (auto& child : o.children) ReleaseTree(*child);
}

// Does what was put off during the frame, in this order: delayed destroys that are due, pending
// destroys, gaps among the roots, and last a requested scene load.
void World::EndOfFrame() {
    for (auto& d : delayedDestroys) {
        if (Time::time + kTimeEpsilon < d.due) continue;
        if (GameObject* o = d.object.Get()) Destroy(o);
        if (Component* c = d.component.Get()) Destroy(c);
        // Marks the entry as done for the erase below, which also drops entries whose target has
        // already gone.
        d.due = -1;
    }
    std::erase_if(delayedDestroys,
                  [](const DelayedDestroy& d) { return d.due < 0 || (!d.object && !d.component); });

    // Destruction callbacks may destroy more; run until nothing is left.
    // The lists being worked through keep their room, so a frame that destroys many
    // objects does not grow them from nothing again.
    while (!pendingObjects.empty() || !pendingComponents.empty()) {
        // After the swap, callbacks add to an empty pending list and not to the one being walked;
        // the outer loop then picks up what they added.
        dyingComponents.swap(pendingComponents);
        for (auto& ref : dyingComponents)
            if (Component* c = ref.Get(); c && !c->owner->pendingDestroy) FinishDestroy(*c);
        dyingComponents.clear();
        dyingObjects.swap(pendingObjects);
        for (auto& ref : dyingObjects)
            if (GameObject* o = ref.Get()) FinishDestroy(*o);
        dyingObjects.clear();
    }
    active->Compact();
    persistent.Compact();

    if (!pendingScene.empty()) {
        // The name is taken out before loading, so that a request made by the new scene's
        // callbacks is kept for a later frame.
        std::string name = std::move(pendingScene);
        pendingScene.clear();
        LoadSceneNow(name);
    }
}

void World::UnloadActiveScene() {
    // Pending requests stay: those for this scene's objects read null now, and those
    // for persistent objects still hold.
    while (!active->roots.empty()) FinishDestroy(*active->roots.back());
}

void World::SetSceneSource(SceneSource source) {
    sceneSource = source;
}

// Replaces the active scene and leaves persistent objects alone. True means loaded or, when the
// world is busy, only put off until the end of the frame; false means that no scene source is set
// or that it threw.
bool World::LoadSceneNow(const std::string& name) {
    if (inFrame || busy > 0) {
        // Objects are still being walked (a frame, a callback, a load, the teardown):
        // load at the end of the frame instead.
        RequestSceneLoad(name);
        return true;
    }
    BusyScope scope(*this);
    // Shared ownership keeps the prototype alive until its roots have been copied.
    std::shared_ptr<const ScenePrototype> scene;
    try {
        if (!sceneSource) throw std::logic_error("no scene source is set");
        // Fetched before anything is torn down, so a failure leaves the current scene running.
        scene = sceneSource(name);
    } catch (const std::exception& e) {
        Log::Error("scene \"{}\" not loaded: {}", name, e.what());
        return false;
    }
    loadingScene = name;
    UnloadActiveScene();
    loadingScene.clear();
    // The old Scene may go only now that its roots are gone, because its objects point to it.
    activeStorage = std::make_unique<Scene>(name);
    active = activeStorage.get();
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->OnSceneLoading(name);
    std::vector<const GameObject*> roots;
    for (auto& r : scene->roots) roots.push_back(r.get());
    // Copied in one call, so references between roots reach the copies. Awake and OnEnable have
    // run before OnSceneLoaded; Start waits for the next frame's RunStarts.
    InstantiateAll(roots);
    EachSystem([&](WorldSystem& s) { s.OnSceneLoaded(name); });
    return true;
}

// ---- routines and delayed calls ----

namespace {

// Tells whether a suspended routine may go on now.
bool Ready(const Routine::promise_type& p) {
    using W = Routine::Wait;
    if (p.wait == W::None) return true;
    // A wait lasts at least until the next frame, even one of zero seconds: a routine suspended in
    // frame 10 resumes in frame 11 at the earliest.
    if (Time::frameCount <= p.suspendedFrame) return false;
    switch (p.wait) {
        case W::Frame:
            return true;
        case W::ScaledSeconds:
            return Time::time + kTimeEpsilon >= p.until;
        case W::RealSeconds:
            return Time::unscaledTime + kTimeEpsilon >= p.until;
        case W::Until:
            // The predicate runs on each check, so about once a frame. Without one, the wait does
            // not end.
            return p.predicate && p.predicate();
        default:
            return false;
    }
}

// Runs a routine chain as far as it goes now. Returns true when the whole routine is over.
// `stopped` may turn true while it runs: the routine then goes no further.
bool Drive(Routine::Handle top, Component& owner, const std::string& name, const bool& stopped) {
    while (true) {
        std::vector<Routine::Handle> parents;
        // Only the innermost routine runs; those above it wait for their child. The chain is
        // searched afresh on each turn, because the last resume may have added or ended a link.
        Routine::Handle leaf = top;
        while (leaf.promise().wait == Routine::Wait::Child && leaf.promise().child) {
            parents.push_back(leaf);
            leaf = leaf.promise().child;
        }
        if (!Ready(leaf.promise())) return false;
        // Written before the resume, so that whatever the body asks for as it suspends replaces
        // it.
        leaf.promise().wait = Routine::Wait::Frame;
        leaf.promise().suspendedFrame = Time::frameCount;
        leaf.resume();
        if (!leaf.done()) {
            if (stopped) return true;
            if (leaf.promise().wait == Routine::Wait::Child) continue;  // the child starts now
            return false;
        }
        // An exception ends only the routine that threw it. It is logged, and a waiting parent
        // goes on as if the child had finished.
        if (leaf.promise().error) {
            try {
                std::rethrow_exception(leaf.promise().error);
            } catch (const std::exception& e) {
                Log::Error("routine \"{}\" of {} on \"{}\" threw: {}", name, owner.TypeName(),
                           owner.gameObject().name, e.what());
            } catch (...) {
                Log::Error("routine \"{}\" of {} threw", name, owner.TypeName());
            }
        }
        // The outermost frame is not destroyed here; its RoutineEntry does that.
        if (parents.empty() || stopped) return true;
        Routine::Handle parent = parents.back();
        // The link is cleared before the child's frame is destroyed, so the parent keeps no handle
        // to it. The next turn of the loop then resumes the parent in this same frame.
        parent.promise().child = {};
        leaf.destroy();
        parent.promise().wait = Routine::Wait::None;  // resumes at once
    }
}

}  // namespace

// Runs the routine up to its first wait before returning. An empty routine gives 0 and makes no
// entry. The id is returned even if the routine is already over; stopping by that id then finds
// nothing.
RoutineId World::StartRoutine(Component& owner, std::string name, Routine routine) {
    if (!routine.Valid()) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = &owner;
    entry->name = std::move(name);
    entry->id = nextRoutineId++;
    entry->handle = routine.Release();
    RoutineEntry* raw = entry.get();
    routines.push_back(std::move(entry));
    // Listed before it first runs, so the routine can be stopped from inside its own body.
    LinkFirst(owner.routineList, *raw);
    BusyScope scope(*this);
    if (Drive(raw->handle, owner, raw->name, raw->dead)) KillRoutine(*raw);
    return raw->id;
}

// A dead routine is off its owner's list at once; the world frees it after the next resume.
void World::KillRoutine(RoutineEntry& r) {
    if (r.dead) return;
    r.dead = true;
    Unlink(r.owner->routineList, r);
}

void World::StopRoutines(Component& owner, std::string_view name) {
    for (RoutineEntry *r = owner.routineList, *next; r; r = next) {
        // Read first, because KillRoutine clears the links of r.
        next = r->next;
        if (r->name == name) KillRoutine(*r);
    }
}

void World::StopRoutine(Component& owner, RoutineId id) {
    for (RoutineEntry *r = owner.routineList, *next; r; r = next) {
        next = r->next;
        if (r->id == id) KillRoutine(*r);
    }
}

// Ends because KillRoutine takes the head off the list, and the list holds only live routines.
void World::StopAllRoutines(Component& owner) {
    while (owner.routineList) KillRoutine(*owner.routineList);
}

// Gives every live routine its turn for this frame. Routines of a component that is only switched
// off still run; those of a dying one are skipped.
void World::ResumeRoutines() {
    // By index, as a body may start further routines and make the vector grow. Those are reached
    // in this pass too but stay suspended, having begun their wait in this frame.
    for (size_t i = 0; i < routines.size(); ++i) {
        RoutineEntry* r = routines[i].get();
        if (r->dead || r->owner->dying) continue;
        if (Drive(r->handle, *r->owner, r->name, r->dead)) KillRoutine(*r);
    }
    // Entries are freed only after the walk: a routine may stop itself, and its frame must outlast
    // the code still running in it.
    std::erase_if(routines, [](const std::unique_ptr<RoutineEntry>& r) { return r->dead; });
}

// A negative delay counts as zero. The call itself is made from RunInvokes, not from here.
void World::AddInvoke(Component& owner, std::string method, float delay, float rate) {
    invokes.push_back(std::make_unique<InvokeEntry>(
        InvokeEntry{Ref<Component>(&owner), std::move(method), Time::time + std::max(0.0f, delay), rate}));
    LinkFirst(owner.invokeList, *invokes.back());
}

// A call that will not run again is off its owner's list; the world frees it after the
// next run of delayed calls.
void World::RetireInvoke(InvokeEntry& inv) {
    if (inv.due < 0) return;
    inv.due = -1;
    // With the owner gone there is no list left to unlink from.
    if (Component* owner = inv.owner.Get()) Unlink(owner->invokeList, inv);
}

// An empty method name matches every pending call of the owner, which is how Release clears them.
void World::CancelInvokes(Component& owner, std::string_view method) {
    for (InvokeEntry *inv = owner.invokeList, *next; inv; inv = next) {
        next = inv->next;
        if (method.empty() || inv->method == method) RetireInvoke(*inv);
    }
}

bool World::IsInvoking(const Component& owner, std::string_view method) const {
    for (const InvokeEntry* inv = owner.invokeList; inv; inv = inv->next)
        if (method.empty() || inv->method == method) return true;
    return false;
}

void World::RunInvokes() {
    // Calls added while this runs wait for the next frame, even with no delay.
    size_t count = invokes.size();
    for (size_t i = 0; i < count; ++i) {
        InvokeEntry& inv = *invokes[i];  // calls may add entries; each keeps its address
        if (inv.due < 0 || Time::time + kTimeEpsilon < inv.due) continue;
        Component* c = inv.owner.Get();
        if (!c || c->IsDestroying()) {
            RetireInvoke(inv);
            continue;
        }
        std::string method = inv.method;
        // The next time counts from the due time, not from now, so late frames add no drift: with
        // a rate of 0.5, a call due at 1.0 that runs at 1.02 is next due at 1.5. An entry runs at
        // most once a frame. This comes before the call, so the method can cancel its own repeats.
        if (inv.rate > 0)
            inv.due += inv.rate;
        else
            RetireInvoke(inv);
        c->CallMethod(method);
    }
    std::erase_if(invokes,
                  [](const std::unique_ptr<InvokeEntry>& inv) { return inv->due < 0 || !inv->owner; });
}

// ---- the frame ----

// Components enabled before this pass start now; those enabled during it, next frame.
void World::RunStarts() {
    // Calls Start once on each queued component that is in the frame. Starting comes before Update
    // in Step, so a component gets its first Update in the same frame as its Start.
    size_t count = startQueue.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = startQueue[i];
        if (!c) continue;
        // Both sides are cleared before the checks, so a component passed over here can be queued
        // again by RefreshFrame.
        startQueue[i] = nullptr;
        c->startSlot = -1;
        if (c->started || !c->inFrame) continue;  // queued again when it is next enabled
        c->started = true;
        JoinPhases(*c);
        Guard(*c, "Start", [&] { c->Start(); });
    }
    // What was queued during the pass moves to the front, so its stored slots have to be written
    // again.
    startQueue.erase(startQueue.begin(), startQueue.begin() + static_cast<std::ptrdiff_t>(count));
    for (size_t i = 0; i < startQueue.size(); ++i)
        if (startQueue[i]) startQueue[i]->startSlot = static_cast<int>(i);
}

// Calls one per-frame callback on the components of a phase list that are in the frame, in list
// order.
template <typename F>
void World::RunPhase(int phase, const char* what, F&& call) {
    FrameList& list = phases[phase];
    // Gaps are closed only before a walk, and only when they make up at least a quarter of the
    // list: 25 stale of 100 compacts, 24 does not.
    if (list.stale > 0 && list.stale * 4 >= list.items.size()) CompactPhase(phase);
    BusyScope scope(*this);
    // By index: a component may join during the pass (it is reached too). The guard sits
    // outside the walk, which stays a plain loop; a throw resumes it after the thrower.
    size_t i = 0;
    while (i < list.items.size()) {
        try {
            for (; i < list.items.size(); ++i)
                if (Component* c = list.items[i]; c && c->inFrame) call(*c);
        } catch (...) {
            ReportThrow(*list.items[i], what);
            ++i;
        }
    }
}

// Advances the world by one frame. Routines and delayed calls run after Update and before
// LateUpdate, so LateUpdate and drawing see what they changed.
void World::Step(float unscaledSeconds) {
    // A frame clock, if set, decides the length of the frame in place of the caller.
    if (frameClock) unscaledSeconds = frameClock(unscaledSeconds);
    inFrame = true;
    TimeState& clock = run->time;
    clock.frameCount++;
    clock.unscaledDeltaTime = unscaledSeconds;
    clock.unscaledTime += unscaledSeconds;
    // The cap applies before the scale, and only to scaled time. With a cap of 0.1 and a scale of
    // 0.5, a frame of 0.4 seconds adds 0.05 to time and 0.4 to unscaledTime.
    clock.deltaTime = std::min(unscaledSeconds, clock.maximumDeltaTime) * clock.timeScale;
    clock.time += clock.deltaTime;

    EachSystem([&](WorldSystem& s) { s.BeginFrame(); });

    // Fixed steps use up the scaled time in whole pieces and the rest carries over: with a step of
    // 0.02 and 0.05 in hand, two steps run and 0.01 remains for the next frame.
    fixedAccumulator += clock.deltaTime;
    int steps = 0;
    while (fixedAccumulator + kTimeEpsilon >= clock.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        EachSystem([&](WorldSystem& s) { s.FixedStep(clock.fixedDeltaTime); });
        fixedAccumulator -= clock.fixedDeltaTime;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator = 0;  // too slow: drop time, don't spiral

    RunStarts();
    RunPhase(Component::kUpdatePhase, "Update", [](Component& c) { c.Update(); });

    ResumeRoutines();
    RunInvokes();
    EachSystem([&](WorldSystem& s) { s.AfterRoutines(); });

    RunPhase(Component::kLateUpdatePhase, "LateUpdate", [](Component& c) { c.LateUpdate(); });
    EachSystem([&](WorldSystem& s) { s.AfterLateUpdate(); });
    EachSystem([&](WorldSystem& s) { s.Render(); });

    // Must come before EndOfFrame: with the flag still set, LoadSceneNow would put the request
    // back instead of loading the scene.
    inFrame = false;
    EndOfFrame();
}

void World::RunFrames(int frames, float unscaledSeconds) {
    for (int i = 0; i < frames; ++i) Step(unscaledSeconds);
}

}  // namespace engine
