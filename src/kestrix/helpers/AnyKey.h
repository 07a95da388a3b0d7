#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Kestrix {

// Any value that can be compared by equality, used as an identity for lookups.
// Two keys are equal when they hold the same type and equal values; two empty
// keys are equal.
class AnyKey {
public:
    AnyKey() = default;
    template <typename T, typename = std::enable_if_t<!std::is_same_v<std::decay_t<T>, AnyKey>>>
    AnyKey(T&& value) : holder(std::make_shared<Holder<std::decay_t<T>>>(std::forward<T>(value))) {}
    AnyKey(const char* text) : AnyKey(std::string(text)) {}

    bool Empty() const { return !holder; }
    bool operator==(const AnyKey& o) const {
        if (!holder || !o.holder) return !holder && !o.holder;
        return holder->Type() == o.holder->Type() && holder->Equals(*o.holder);
    }
    template <typename T>
    const T* Get() const {
        if (!holder || holder->Type() != typeid(T)) return nullptr;
        return &static_cast<const Holder<T>&>(*holder).value;
    }

private:
    struct Base {
        virtual ~Base() = default;
        virtual std::type_index Type() const = 0;
        virtual bool Equals(const Base& o) const = 0;
    };
    template <typename T>
    struct Holder : Base {
        template <typename U>
        explicit Holder(U&& v) : value(std::forward<U>(v)) {}
        std::type_index Type() const override { return typeid(T); }
        bool Equals(const Base& o) const override { return value == static_cast<const Holder&>(o).value; }
        T value;
    };
    std::shared_ptr<const Base> holder;
};

}  // namespace Kestrix
