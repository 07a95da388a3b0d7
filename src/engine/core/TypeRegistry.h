#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldCodecs.h"
#include "engine/core/GameObject.h"

#include <nlohmann/json_fwd.hpp>

#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// ---- the registry ----

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, ReadContext&)> read;
    std::function<void(Component&, const RemapTable&)> remap;
    // Whether `copy` holds what `original` holds here, references into a copied tree moved by
    // `table` as a copy moves them; null when the field's type has no ==. For checks that a
    // copy keeps every field.
    std::function<bool(const Component& original, const Component& copy, const RemapTable& table)> same;
};

struct MethodInfo {
    std::string name;
    bool isRoutine = false;
    // Calls the method (or, for a routine, starts it); returns an error text, empty on success.
    std::function<std::string(Component&, const MethodArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);             // resolved on use: registration order is free
    std::function<std::unique_ptr<Component>()> create;  // null for abstract types
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    bool IsA(const TypeInfo* other) const;
    const TypeInfo* Base() const;
};

// Converts a by-name argument to a method's parameter type.
template <typename A>
bool ConvertArg(const MethodArg& arg, A& out) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        if (auto* s = std::get_if<std::string>(&arg)) {
            out = *s;
            return true;
        }
    } else if constexpr (std::is_arithmetic_v<D>) {
        if (auto* d = std::get_if<double>(&arg)) {
            if constexpr (std::is_integral_v<D> && !std::is_same_v<D, bool>) {
                // A number from a data file or the host may not fit: refuse it, don't wrap.
                double limit = std::ldexp(1.0, std::numeric_limits<D>::digits);
                double low = std::is_signed_v<D> ? -limit : 0.0;
                if (!(*d >= low && *d < limit)) return false;
            }
            out = static_cast<D>(*d);
            return true;
        }
    } else if constexpr (std::is_same_v<D, GameObject*>) {
        if (auto* g = std::get_if<GameObject*>(&arg)) {
            out = *g;
            return true;
        }
    }
    return false;
}

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& i) : info(i) {}

    template <typename B>
    TypeBuilder& Base();

    template <typename F, typename U>
    TypeBuilder& Field(std::string name, F U::*member) {
        static_assert(std::is_base_of_v<U, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, const nlohmann::json& j, ReadContext& ctx) {
            FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        f.remap = [member](Component& c, const RemapTable& table) {
            FieldCodec<F>::Remap(static_cast<T&>(c).*member, table);
        };
        if constexpr (std::equality_comparable<F> && std::copy_constructible<F>)
            f.same = [member](const Component& original, const Component& copy, const RemapTable& table) {
                F moved = static_cast<const T&>(original).*member;
                FieldCodec<F>::Remap(moved, table);
                return moved == static_cast<const T&>(copy).*member;
            };
        info.fields.push_back(std::move(f));
        return *this;
    }

    // A field of a plain member group, registered under the component's own name for it.
    template <typename F, typename G, typename U>
    TypeBuilder& Field(std::string name, G U::*group, F G::*member) {
        static_assert(std::is_base_of_v<U, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.read = [group, member](Component& c, const nlohmann::json& j, ReadContext& ctx) {
            FieldCodec<F>::Read(j, (static_cast<T&>(c).*group).*member, ctx);
        };
        f.remap = [group, member](Component& c, const RemapTable& table) {
            FieldCodec<F>::Remap((static_cast<T&>(c).*group).*member, table);
        };
        if constexpr (std::equality_comparable<F> && std::copy_constructible<F>)
            f.same = [group, member](const Component& original, const Component& copy,
                                     const RemapTable& table) {
                F moved = (static_cast<const T&>(original).*group).*member;
                FieldCodec<F>::Remap(moved, table);
                return moved == (static_cast<const T&>(copy).*group).*member;
            };
        info.fields.push_back(std::move(f));
        return *this;
    }

    // A method's result, if it has one, is dropped: calls by name have nowhere to put it.
    template <typename U, typename R>
    TypeBuilder& Method(std::string name, R (U::*fn)()) {
        return Add(std::move(name), false, [fn](Component& c, const MethodArg&) {
            (static_cast<T&>(c).*fn)();
            return std::string();
        });
    }
    template <typename U, typename R, typename A>
    TypeBuilder& Method(std::string name, R (U::*fn)(A)) {
        return Add(std::move(name), false, [fn](Component& c, const MethodArg& arg) {
            std::decay_t<A> value{};
            if (!ConvertArg(arg, value)) return std::string("argument does not fit the method");
            (static_cast<T&>(c).*fn)(value);
            return std::string();
        });
    }
    template <typename U>
    TypeBuilder& Method(std::string name, Routine (U::*fn)()) {
        std::string copy = name;
        return Add(std::move(name), true, [fn, copy](Component& c, const MethodArg&) {
            c.StartCoroutine(copy, (static_cast<T&>(c).*fn)());
            return std::string();
        });
    }

private:
    TypeBuilder& Add(std::string name, bool routine,
                     std::function<std::string(Component&, const MethodArg&)> call) {
        info.methods.push_back(MethodInfo{std::move(name), routine, std::move(call)});
        return *this;
    }
    TypeInfo& info;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    template <typename T>
    TypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo& info = Add(std::move(name), typeid(T));
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.create = []() -> std::unique_ptr<Component> { return MakeComponent<T>(); };
        }
        return TypeBuilder<T>(info);
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // Every registered type by name (checks that ask whether any type has a method).
    const std::unordered_map<std::string, std::unique_ptr<TypeInfo>>& All() const { return byName; }
    template <typename T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }

    // A new component of T with its clone function set, not yet attached.
    template <typename T>
    static std::unique_ptr<Component> MakeComponent();

private:
    TypeInfo& Add(std::string name, std::type_index type);
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

template <typename T>
template <typename B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    info.baseType = typeid(B);
    return *this;
}

template <typename T>
std::unique_ptr<Component> TypeRegistry::MakeComponent() {
    auto c = std::make_unique<T>();
    if constexpr (std::is_copy_constructible_v<T>) {
        c->cloneFn = [](const Component& src) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(src));
        };
    }
    c->framePhases = Component::PhasesOf<T>();
    return c;
}

}  // namespace engine

// Registers a component type, its fields and methods, next to the class:
//   ZAN_REGISTER_COMPONENT(Spinner) { type.Field("speed", &Spinner::speed); }
// The libraries are linked whole, so these run before main.
#define ZAN_REGISTER_COMPONENT(T)                                     \
    static void ZanRegister_##T(::engine::TypeBuilder<T>& type);      \
    namespace {                                                       \
    [[maybe_unused]] const bool zanRegistered_##T = [] {              \
        auto builder = ::engine::TypeRegistry::Get().Register<T>(#T); \
        ZanRegister_##T(builder);                                     \
        return true;                                                  \
    }();                                                              \
    }                                                                 \
    static void ZanRegister_##T([[maybe_unused]] ::engine::TypeBuilder<T>& type)
