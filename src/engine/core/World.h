#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class RunState;
class World;
struct ScenePrototype;

// A set of root objects: the loaded scene, or the persistent set that survives loads.
class Scene {
public:
    explicit Scene(std::string n) : name(std::move(n)) {}
    const std::string& Name() const { return name; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const {
        Compact();
        return roots;
    }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    // A root leaves a hole, closed up before anyone next reads the list: removing many
    // roots never shifts the rest once per root, and the order of the others stays.
    void Compact() const;
    std::string name;
    mutable std::vector<std::unique_ptr<GameObject>> roots;  // never ends in a hole
    mutable size_t holes = 0;
};

// Where each system runs among the others, the same in every hook: lower first, whatever
// order the systems were added in. Gaps leave room.
namespace SystemOrder {
inline constexpr int HostMessages = 100;  // the host's queued calls, before anything reads the frame
inline constexpr int Input = 200;         // builds the frame's input
inline constexpr int Physics = 300;
inline constexpr int Player = 400;   // plays through input, after the frame's logic (bots)
inline constexpr int Sampler = 500;  // measures the run
inline constexpr int Ui = 600;       // takes the frame's input to the controls; lays them out
inline constexpr int Tweens = 700;
inline constexpr int Animators = 800;
inline constexpr int Render = 900;  // visibility notices after the UI's layout, then drawing
}  // namespace SystemOrder

// A module that takes part in the frame (physics, tweens, drawing, input...).
// Each hook runs at its place in the frame order.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual int Order() const = 0;           // see SystemOrder
    virtual void BeginFrame() {}             // host messages, platform events, input
    virtual void FixedStep(float /*dt*/) {}  // physics steps and their contact callbacks
    virtual void AfterRoutines() {}          // tweens and animators
    virtual void AfterLateUpdate() {}        // visibility notices
    virtual void Render() {}                 // drawing
    virtual void OnObjectDestroyed(GameObject&) {}
    virtual void OnComponentDestroyed(Component&) {}
    virtual void OnSceneLoaded(const std::string& /*name*/) {}
    // The old scene is gone and the new one's objects are not made yet.
    virtual void OnSceneLoading(const std::string& /*name*/) {}
};

// Owns every live object and runs the frame. One world is current at a time;
// tests make their own.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // The running state beyond the objects: clock, random source, the modules' slots.
    RunState& Run() { return *run; }

    // One frame of `unscaledSeconds` of real time, in the engine's frame order.
    void Step(float unscaledSeconds);
    // Stands in for the backend's clock while set: gets the real seconds, returns the frame's.
    void SetFrameClock(std::function<float(float)> clock) { frameClock = std::move(clock); }
    // Game time not yet stepped by physics (below one fixed step).
    double FixedAccumulator() const { return fixedAccumulator; }
    void SetFixedAccumulator(double seconds) { fixedAccumulator = seconds; }
    void RunFrames(int frames, float unscaledSeconds);

    Scene& ActiveScene() { return *active; }
    Scene& PersistentScene() { return persistent; }

    // Reads "Scenes/<name>" through the scene source and replaces the active scene now
    // (start-up, tests).
    // Returns false, with the error logged, if the scene cannot be read; the
    // current scene then stays. Asked for during a frame, a callback, a routine or
    // another load, it waits for the end of the frame instead (and returns true).
    bool LoadSceneNow(const std::string& name);
    // How a scene is read by name; throws when it cannot be. The data module's reader of scene
    // files (LoadScenePrototype) is set before main, as the libraries are linked whole: the core
    // knows no files.
    using SceneSource = std::shared_ptr<const ScenePrototype> (*)(const std::string& name);
    static void SetSceneSource(SceneSource source);
    // Asks for a load at the end of this frame (the last request wins).
    void RequestSceneLoad(const std::string& name) { pendingScene = name; }
    const std::string& PendingSceneLoad() const { return pendingScene; }
    // While a load tears the old scene down: the scene coming in. Empty otherwise, also
    // while the world itself is torn down, so a component can tell leaving from quitting.
    const std::string& LoadingScene() const { return loadingScene; }

    WorldSystem& AddSystem(std::unique_ptr<WorldSystem> system);
    template <typename T>
    T* GetSystem() const {
        // Asked several times a frame; the systems are added once, at start-up.
        auto [it, fresh] = systemCache.try_emplace(typeid(T), nullptr);
        if (fresh || it->second == nullptr)
            for (auto& s : systems)
                if (auto* t = dynamic_cast<T*>(s.get())) {
                    it->second = t;
                    break;
                }
        return static_cast<T*>(it->second);
    }

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Deep copy of a prototype or live object; references inside it point into the copy.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // As above, placed at a world position and rotation before it wakes.
    GameObject* Instantiate(const GameObject& original, Vec3 position, float rotation,
                            GameObject* parent = nullptr);
    // Copies several roots as one tree (a scene's objects), into the active scene.
    std::vector<GameObject*> InstantiateAll(const std::vector<const GameObject*>& originals,
                                            GameObject* parent = nullptr);

    // A detached deep copy (a prototype): not in any scene, never awakened.
    static std::unique_ptr<GameObject> CopyDetached(const GameObject& original);
    // Links a detached child under a detached parent (data files build prototypes so).
    static void AppendDetachedChild(GameObject& parent, std::unique_ptr<GameObject> child);

    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component, float delay = 0);
    void DontDestroyOnLoad(GameObject* object);

    // Every root of both scenes, persistent last.
    template <typename F>
    void ForEachRoot(F&& f) const {
        // A root taken out meanwhile leaves a hole rather than shifting the rest.
        for (auto& r : active->Roots())
            if (r) f(r.get());
        for (auto& r : persistent.Roots())
            if (r) f(r.get());
    }
    std::vector<Component*>& LiveComponents() { return components; }

    // Live components whose type converts to a searched type, grouped by exact type: the
    // look-ups of a frame ask an index instead of casting every live component. `test`
    // tells whether a component converts; it is asked once per exact type and remembered.
    using TypeTest = bool (*)(Component*);
    // A live component's place in LiveComponents(): the order searches answer in.
    static int LiveOrder(const Component& c) { return c.worldIndex; }
    template <typename F>
    void ForEachOfType(std::type_index searched, TypeTest test, F&& f) {
        for (const std::vector<Component*>* list : MatchingLists(searched, test))
            for (Component* c : *list) f(c);
    }

    // Called by components; see Component.
    RoutineId StartRoutine(Component& owner, std::string name, Routine routine);
    void StopRoutines(Component& owner, std::string_view name);
    void StopRoutine(Component& owner, RoutineId id);
    void StopAllRoutines(Component& owner);
    void AddInvoke(Component& owner, std::string method, float delay, float rate);
    void CancelInvokes(Component& owner, std::string_view method);  // empty: all
    bool IsInvoking(const Component& owner, std::string_view method) const;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct Pose {
        Vec3 position;
        float rotation;
    };
    // Marks a stretch in which objects are being walked or user code runs: a scene
    // load asked for meanwhile waits for the end of the frame.
    struct BusyScope {
        explicit BusyScope(World& w) : world(w) { ++world.busy; }
        ~BusyScope() { --world.busy; }
        World& world;
    };
    // Components taking part in one step of the frame, in the order they joined it.
    // Leaving only marks the entry (one that comes back keeps its place); the list
    // is closed up between passes once enough entries are stale.
    struct FrameList {
        std::vector<Component*> items;
        size_t stale = 0;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };

    // Lifecycle plumbing.
    void Register(GameObject& object);
    void Register(Component& component);
    void AwakeTree(GameObject& root);
    void NotifyActivation(const std::vector<Ref<GameObject>>& changed);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    // Brings the component's place in the frame in line with its state.
    void RefreshFrame(Component& c);
    void RefreshFrameTree(GameObject& root);
    void JoinPhases(Component& c);
    void CompactPhase(int phase);
    template <typename F>
    void RunPhase(int phase, const char* what, F&& call);
    // Each system in its declared order; one added meanwhile comes last, then takes its place.
    template <typename F>
    void EachSystem(F&& call);
    void SortSystems();
    void RunStarts();
    void KillRoutine(RoutineEntry& r);
    void RetireInvoke(InvokeEntry& inv);
    void FinishDestroy(GameObject& object);
    void FinishDestroy(Component& component);
    void ReleaseObject(std::unique_ptr<GameObject> object);
    void ReleaseTree(GameObject& object);
    // Drops a dying component's routines, delayed calls and place in the frame.
    void Release(Component& component);
    void EndOfFrame();
    void ResumeRoutines();
    void RunInvokes();
    template <typename F>
    void Guard(Component& c, const char* what, F&& f);
    GameObject* Adopt(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    GameObject* CheckParent(GameObject* parent, const std::string& what);
    std::vector<GameObject*> InstantiateWith(const std::vector<const GameObject*>& originals,
                                             GameObject* parent, const Pose* pose);
    void UnloadActiveScene();
    static std::unique_ptr<GameObject> CloneTree(const GameObject& src, RemapTable& table,
                                                 std::vector<Component*>& clones);
    const std::vector<const std::vector<Component*>*>& MatchingLists(std::type_index searched,
                                                                    TypeTest test);

    std::unique_ptr<RunState> run;
    Scene* active;
    Scene persistent{"DontDestroyOnLoad"};
    std::unique_ptr<Scene> activeStorage;
    std::vector<std::unique_ptr<WorldSystem>> systems;  // by Order(), except while walked
    int systemWalks = 0;
    bool systemsUnsorted = false;
    std::vector<Component*> components;
    // The type index: one list per exact type, and per searched type which lists match.
    struct TypeMatch {
        std::vector<signed char> matches;  // per list: 1 yes, 0 no, -1 not yet known
        std::vector<const std::vector<Component*>*> lists;
        size_t listsKnown = 0;  // `lists` is up to date while no verdict changes
    };
    std::unordered_map<std::type_index, int> bucketOf;
    std::vector<std::unique_ptr<std::vector<Component*>>> buckets;
    std::unordered_map<std::type_index, TypeMatch> typeMatches;
    mutable std::unordered_map<std::type_index, void*> systemCache;
    std::vector<Component*> startQueue;  // null: left before its Start
    FrameList phases[Component::kPhaseCount];
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::vector<std::unique_ptr<InvokeEntry>> invokes;
    std::vector<DelayedDestroy> delayedDestroys;
    // Refs: a destruction callback may ask for a part of a tree that is freed before
    // the request is reached.
    // The lists FinishDestroy works with, kept from one object to the next.
    struct Scratch {
        std::vector<Ref<GameObject>> notified, order;
        std::vector<GameObject*> stack;
        std::vector<Ref<Component>> comps;
        bool inUse = false;
    };
    Scratch teardownScratch;
    std::vector<Ref<GameObject>> pendingObjects, dyingObjects;
    std::vector<Ref<Component>> pendingComponents, dyingComponents;
    std::string pendingScene;
    std::string loadingScene;
    RoutineId nextRoutineId = 1;
    double fixedAccumulator = 0;
    std::function<float(float)> frameClock;
    World* previous = nullptr;
    bool inFrame = false;
    int busy = 0;
};

// The usual free spellings, on the current world.
inline GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr) {
    return original ? World::Current().Instantiate(*original, parent) : nullptr;
}
GameObject* Instantiate(const GameObject* original, Vec3 position, float rotation,
                        GameObject* parent = nullptr);
inline void Destroy(GameObject* object, float delay = 0) {
    World::Current().Destroy(object, delay);
}
inline void Destroy(Component* component, float delay = 0) {
    World::Current().Destroy(component, delay);
}
inline void DontDestroyOnLoad(GameObject* object) {
    World::Current().DontDestroyOnLoad(object);
}

namespace detail {
template <typename T>
bool ConvertsTo(Component* c) {
    return ComponentCast<T>(c) != nullptr;
}
}  // namespace detail

// First live, active and enabled component of type T in either scene, in the order of the
// world's live list.
template <typename T>
T* FindObjectOfType() {
    Component* first = nullptr;
    World::Current().ForEachOfType(typeid(T), &detail::ConvertsTo<T>, [&](Component* c) {
        if (!c->IsActiveAndEnabled() || c->IsDestroying()) return;
        if (!first || World::LiveOrder(*c) < World::LiveOrder(*first)) first = c;
    });
    return ComponentCast<T>(first);
}
template <typename T>
std::vector<T*> FindObjectsOfType() {
    std::vector<Component*> found;
    World::Current().ForEachOfType(typeid(T), &detail::ConvertsTo<T>, [&](Component* c) {
        if (c->IsActiveAndEnabled() && !c->IsDestroying()) found.push_back(c);
    });
    std::sort(found.begin(), found.end(), [](const Component* a, const Component* b) {
        return World::LiveOrder(*a) < World::LiveOrder(*b);
    });
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(ComponentCast<T>(c));
    return out;
}

class SceneManager {
public:
    static void LoadScene(const std::string& name) { World::Current().RequestSceneLoad(name); }
    static std::string ActiveSceneName() { return World::Current().ActiveScene().Name(); }
};

}  // namespace engine
