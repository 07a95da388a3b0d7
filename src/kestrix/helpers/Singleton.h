#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <string>

namespace Kestrix {

// A scene component that exists once: found in the scene or made on first use, and
// kept across scene loads unless dontDestroyOnLoad is cleared. A second copy
// removes its own object.
template <typename T>
class Singleton : public engine::Component {
public:
    bool dontDestroyOnLoad = true;

    static T* instance() {
        if (!m_Instance) {
            T* found = engine::FindObjectOfType<T>();
            if (!found) {
                auto* go = engine::World::Current().CreateObject(singletonName());
                found = go->AddComponent<T>();
            }
            m_Instance.Reset(found);
            if (found->dontDestroyOnLoad) {
                found->transform().SetParent(nullptr);
                engine::DontDestroyOnLoad(&found->gameObject());
            }
        }
        return m_Instance.Get();
    }
    static bool HasInstance() { return static_cast<bool>(m_Instance); }

    static std::string singletonName() { return "[Singleton] " + T::kTypeName; }
    void SetSingletonName() { gameObject().name = singletonName(); }

    void Awake() override {
        if (!m_Instance)
            instance();
        else if (m_Instance.Get() != static_cast<T*>(this))
            engine::Destroy(&gameObject());
    }

protected:
    Singleton() = default;
    Singleton(const Singleton& o) : engine::Component(o), dontDestroyOnLoad(o.dontDestroyOnLoad) {}

private:
    // A Ref, so that a new world never sees the last world's instance.
    static inline engine::Ref<T> m_Instance;
};

}  // namespace Kestrix
