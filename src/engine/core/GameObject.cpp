/*
 * Builds and tears down nodes of the scene tree, passes activation down subtrees, wakes attached
 * components and looks objects up by name, path or tag. An activation change takes two passes:
 * flags are settled through the subtree, then the world is told of the changed objects in one
 * call. An object without a world keeps its flags and components but runs no callbacks from here.
 * Lookups start at the current world's roots and leave out inactive or dying objects.
 */
#include "engine/core/GameObject.h"

#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    // Children and components go first, while this object still reads as alive to them.
    children.clear();
    components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

// A mark on any ancestor counts, so a child of a marked object reports true while its own flag is
// still false.
bool GameObject::IsDestroying() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (o->pendingDestroy) return true;
    return false;
}

void GameObject::SetActive(bool value) {
    if (activeSelfFlag == value) return;
    activeSelfFlag = value;
    // A root is treated as if its parent were active. Under an inactive parent nothing changes in
    // the hierarchy, so no object is listed.
    RefreshActive(parent ? parent->activeInHierarchyFlag : true);
}

void GameObject::RefreshActive(bool parentActive) {
    // Flags first, over the whole subtree, so that every callback sees the final state
    // (a parent's Awake finds its children active).
    std::vector<Ref<GameObject>> changed;
    UpdateActiveFlags(parentActive, changed);
    if (world) world->NotifyActivation(changed);
}

// Lists parents before their children. A child switched off by its own flag is false before and
// after, so it is not listed when its parent shows.
void GameObject::UpdateActiveFlags(bool parentActive, std::vector<Ref<GameObject>>& changed) {
    bool now = parentActive && activeSelfFlag;
    if (now != activeInHierarchyFlag) {
        activeInHierarchyFlag = now;
        changed.emplace_back(this);
        if (world)
            for (auto& c : components)
                if (c->awakened) world->RefreshFrame(*c);  // the rest wake, and join, later
    }
    for (auto& child : children) child->UpdateActiveFlags(now, changed);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner = this;
    components.push_back(std::move(component));
    if (world) {
        world->Register(*c);
        // An object that has heard of its end wakes nothing more: no OnDestroy would follow.
        if (activeInHierarchyFlag && !destroyNotified) {
            // Set before Awake runs, so if Awake changes this object's activation,
            // UpdateActiveFlags already counts the component as awake and refreshes it.
            c->awakened = true;
            world->RefreshFrame(*c);
            // A standard exception from Awake is logged and stops here; the component stays
            // attached and may still be enabled below.
            try {
                World::BusyScope busy(*world);
                c->Awake();
            } catch (const std::exception& e) {
                Log::Error("Awake of {} on \"{}\" threw: {}", c->TypeName(), name, e.what());
            }
            // Awake may have hidden the object: OnEnable waits for it to show.
            if (c->enabledSelf && !c->pendingDestroy && activeInHierarchyFlag) world->EnableComponent(*c);
        }
    }
    return c;
}

// Returns the first match in attachment order; an unregistered name gives null.
Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    const TypeInfo* wanted = TypeRegistry::Get().Find(typeName);
    if (!wanted) return nullptr;
    for (auto& c : components) {
        if (c->pendingDestroy) continue;
        const TypeInfo* t = c->Type();
        if (t && t->IsA(wanted)) return c.get();
    }
    return nullptr;
}

bool GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
    bool any = false;
    std::vector<Ref<Component>> snapshot;
    // The called methods may add or destroy components. Added ones miss this message, and
    // destroyed ones read as null.
    for (auto& c : components) snapshot.emplace_back(c.get());
    for (auto& ref : snapshot) {
        Component* c = ref.Get();
        if (!c || c->pendingDestroy) continue;
        const TypeInfo* t = c->Type();
        // CallMethod stands left of ||, so an earlier success does not short-circuit the later
        // calls.
        if (t && t->FindMethod(method)) any = c->CallMethod(method, arg) || any;
    }
    return any;
}

namespace {

GameObject* FindActiveByName(GameObject* o, std::string_view name) {
    if (!o->activeInHierarchy() || o->IsDestroying()) return nullptr;
    if (o->name == name) return o;
    for (auto& child : o->Children())
        if (GameObject* found = FindActiveByName(child.get(), name)) return found;
    return nullptr;
}

void CollectTagged(GameObject* o, std::string_view tag, std::vector<GameObject*>& out) {
    if (!o->activeInHierarchy() || o->IsDestroying()) return;
    if (o->tag == tag) out.push_back(o);
    for (auto& child : o->Children()) CollectTagged(child.get(), tag, out);
}

}  // namespace

// Any slash makes the argument a path: "/Root/Arm/Hand" splits into root "Root" and rest
// "Arm/Hand", while "Root/" leaves the rest empty and yields the root itself.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    World& world = World::Current();
    GameObject* result = nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (path.front() == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
        world.ForEachRoot([&](GameObject* root) {
            // If several roots share the name, the next is tried when the path fails under the
            // previous one.
            if (result || root->name != rootName) return;
            Transform* t = rest.empty() ? &root->transform() : root->transform().Find(rest);
            if (t && t->gameObject().activeInHierarchy() && !t->gameObject().IsDestroying())
                result = &t->gameObject();
        });
        return result;
    }
    world.ForEachRoot([&](GameObject* root) {
        if (!result) result = FindActiveByName(root, nameOrPath);
    });
    return result;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::Current().ForEachRoot([&](GameObject* root) { CollectTagged(root, tag, out); });
    return out;
}

}  // namespace engine
