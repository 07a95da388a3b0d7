#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace zantrope {

namespace detail {
// A type's readable name without its namespace ("Jukebox" for zantrope::Jukebox).
inline std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    size_t cut = name.find('<');
    size_t colon = name.rfind("::", cut);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace detail

// One scene component per type T (class T : public SceneSingleton<T>), found among
// the loaded objects or created on first use on a persistent object named after T.
// OnDestroy is the teardown: a subclass that overrides it calls this one.
template <typename T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() {
        if (s_IsCreated) return s_Instance.Get();
        if (!s_Instance) {
            T* found = engine::FindObjectOfType<T>();
            if (!found) {
                engine::GameObject* go = engine::GameObject::Create(TypeLabel());
                engine::DontDestroyOnLoad(go);
                found = go->AddComponent<T>();
            }
            s_Instance.Reset(found);
            s_IsCreated = true;
        }
        return s_Instance.Get();
    }

    // Name of the object Instance creates: the registered type name, else the C++ name.
    static std::string TypeLabel() {
        if (const engine::TypeInfo* info = engine::TypeRegistry::Get().Find<T>()) return info->name;
        return detail::ReadableTypeName(typeid(T));
    }

protected:
    void OnDestroy() override {
        // The dying component (or the object it sits on) must not be destroyed
        // again from its own teardown: it is already on its way out.
        if (T* live = s_Instance.Get(); live && !live->IsDestroying() && engine::World::HasCurrent())
            engine::Destroy(live);
        s_Instance.Reset();
        s_IsCreated = false;
    }

private:
    static inline engine::Ref<T> s_Instance;
    static inline bool s_IsCreated = false;
};

}  // namespace zantrope
