#include "engine/core/GameObject.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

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

bool GameObject::IsDestroying() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (o->pendingDestroy) return true;
    return false;
}

void GameObject::SetActive(bool value) {
    if (activeSelfFlag == value) return;
    activeSelfFlag = value;
    RefreshActive(parent ? parent->activeInHierarchyFlag : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelfFlag;
    bool was = activeInHierarchyFlag;
    activeInHierarchyFlag = now;
    if (world && was != now) {
        if (now) world->OnActivated(*this);
        else world->OnDeactivated(*this);
    }
    // Callbacks may reparent or destroy children: walk a snapshot by reference.
    std::vector<Ref<GameObject>> snapshot;
    snapshot.reserve(children.size());
    for (auto& child : children) snapshot.emplace_back(child.get());
    for (auto& child : snapshot)
        if (GameObject* c = child.Get(); c && c->parent == this) c->RefreshActive(activeInHierarchyFlag);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner = this;
    components.push_back(std::move(component));
    if (world) {
        world->Register(*c);
        if (activeInHierarchyFlag) {
            c->awakened = true;
            try {
                c->Awake();
            } catch (const std::exception& e) {
                Log::Error("Awake of {} on \"{}\" threw: {}", c->TypeName(), name, e.what());
            }
            if (c->enabledSelf && !c->pendingDestroy) world->EnableComponent(*c);
        }
    }
    return c;
}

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
    for (auto& c : components) snapshot.emplace_back(c.get());
    for (auto& ref : snapshot) {
        Component* c = ref.Get();
        if (!c || c->pendingDestroy) continue;
        const TypeInfo* t = c->Type();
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
