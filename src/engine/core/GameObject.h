#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class World;

// A node of the scene tree: name, tag, layer, activation, a transform, components
// and owned children.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new root object in the world's active scene (or under `parent`).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transformPart; }
    const Transform& transform() const { return transformPart; }

    bool activeSelf() const { return activeSelfFlag; }
    bool activeInHierarchy() const { return activeInHierarchyFlag; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool IsDestroying() const;
    // Not in a world: a template's prototype tree.
    bool IsPrototype() const { return world == nullptr; }
    Scene* GetScene() const { return scene; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        if constexpr (std::is_copy_constructible_v<T>) {
            component->cloneFn = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        component->framePhases = Component::PhasesOf<T>();
        return static_cast<T*>(AttachComponent(std::move(component)));
    }
    // Attaches a component made elsewhere (the registry's factory, a clone).
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->pendingDestroy) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->pendingDestroy) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchyFlag && !IsPrototype()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // The component whose registered type name is `typeName` (or derives from it).
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Calls a registered method on every component that has it; false if none did.
    bool SendMessage(std::string_view method, const MethodArg& arg = {});

    // First active object with this name, or a path "root/child/grandchild".
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    GameObject* Parent() const { return parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }

private:
    friend class Transform;
    friend class Scene;
    friend class World;
    friend class Component;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchyFlag && !IsPrototype()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children) child->CollectInChildren<T>(out, includeInactive);
    }
    void RefreshActive(bool parentActive);
    // Sets activeInHierarchy through the subtree and lists the objects that changed.
    void UpdateActiveFlags(bool parentActive, std::vector<Ref<GameObject>>& changed);

    Transform transformPart{*this};
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> children;
    GameObject* parent = nullptr;
    Scene* scene = nullptr;
    World* world = nullptr;
    bool activeSelfFlag = true;
    bool activeInHierarchyFlag = true;
    bool pendingDestroy = false;
    bool destroyNotified = false;  // its OnDisable/OnDestroy have run
    size_t rootSlot = 0;           // as a root, its place in the scene's list (a hint)
};

template <typename T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

}  // namespace engine
