#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Shared by an object and every Ref to it; the object clears it when it dies.
struct LifeToken {
    bool alive = true;
};

class Object;

// A reference that never dangles: it reads as null once its target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    T* Get() const { return Live() ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Live(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

    void Reset(T* target = nullptr) {
        ptr = target;
        token = target ? target->Token() : std::shared_ptr<LifeToken>();
    }

private:
    bool Live() const { return ptr && token && token->alive; }

    T* ptr = nullptr;
    std::shared_ptr<LifeToken> token;
};

}  // namespace engine
