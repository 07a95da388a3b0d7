#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <array>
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

// What a field reader knows while a data file is read: where it is, for messages,
// and the tree's references, resolved once the whole tree exists.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Throws DataError "file: /json/path: message".
    [[noreturn]] virtual void Fail(std::string_view message) const = 0;
    // `resolve` gets the object at `path` (relative to the tree's root) and returns
    // an error text, empty when the reference fits.
    virtual void DeferRef(std::string path, std::function<std::string(GameObject*)> resolve) = 0;
    // Enters a member or element of the JSON being read (for messages).
    virtual void Push(std::string_view key) = 0;
    virtual void Pop() = 0;
    // A template's prototype, for template fields; throws DataError when it cannot load.
    virtual const GameObject* LoadTemplate(std::string_view path) = 0;
    // Checks a template a field names. A field may name the template being read (a shell
    // that splits into more shells): that names it, it does not contain it.
    virtual void CheckTemplate(std::string_view path) { LoadTemplate(path); }
};

struct PathScope {
    PathScope(ReadContext& c, std::string_view key) : ctx(c) { ctx.Push(key); }
    ~PathScope() { ctx.Pop(); }
    ReadContext& ctx;
};

// Checks a resource path: relative, no "..", no backslashes, no NUL. Empty means fine.
std::string CheckResourcePath(std::string_view path);

// ---- field codecs: how each field type is read from JSON and remapped on copy ----

template <typename T, typename Enable = void>
struct FieldCodec;  // no codec: the field type is not supported

// Enumerations may name their values: specialise EnumNames<E> with
// `static constexpr std::array<std::pair<std::string_view, E>, N> values`.
template <typename E>
struct EnumNames;

template <typename E, typename = void>
struct HasEnumNames : std::false_type {};
template <typename E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::values)>> : std::true_type {};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& out, ReadContext& ctx) {
        if (j.is_boolean())
            out = j.get<bool>();
        else if (j.is_number_integer())
            out = j.get<long long>() != 0;
        else
            ctx.Fail("expected true or false");
    }
    static void Remap(bool&, const RemapTable&) {}
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, T& out, ReadContext& ctx) {
        if (!j.is_number_integer()) ctx.Fail("expected a whole number");
        if (!Fits(j)) ctx.Fail("whole number out of range");
        out = j.get<T>();
    }
    // A value that does not fit would wrap silently.
    static bool Fits(const nlohmann::json& j) {
        using Limits = std::numeric_limits<T>;
        auto max = static_cast<unsigned long long>(Limits::max());
        if (j.is_number_unsigned()) return j.get<unsigned long long>() <= max;
        long long v = j.get<long long>();
        if (v < 0) return std::is_signed_v<T> && v >= static_cast<long long>(Limits::min());
        return static_cast<unsigned long long>(v) <= max;
    }
    static void Remap(T&, const RemapTable&) {}
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const nlohmann::json& j, T& out, ReadContext& ctx) {
        if (!j.is_number()) ctx.Fail("expected a number");
        out = j.get<T>();
    }
    static void Remap(T&, const RemapTable&) {}
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a text");
        out = j.get<std::string>();
    }
    static void Remap(std::string&, const RemapTable&) {}
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& j, E& out, ReadContext& ctx) {
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<long long>());
            return;
        }
        if constexpr (HasEnumNames<E>::value) {
            if (j.is_string()) {
                for (auto& [name, value] : EnumNames<E>::values)
                    if (name == j.get<std::string>()) {
                        out = value;
                        return;
                    }
                ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
            }
        }
        ctx.Fail("expected an enumeration value");
    }
    static void Remap(E&, const RemapTable&) {}
};

void ReadFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, ReadContext& ctx);

template <>
struct FieldCodec<Vec2> {
    static void Read(const nlohmann::json& j, Vec2& out, ReadContext& ctx) {
        ReadFloats(j, &out.x, 2, 2, ctx);
    }
    static void Remap(Vec2&, const RemapTable&) {}
};

template <>
struct FieldCodec<Vec3> {
    static void Read(const nlohmann::json& j, Vec3& out, ReadContext& ctx) {
        out.z = 0;
        ReadFloats(j, &out.x, 2, 3, ctx);
    }
    static void Remap(Vec3&, const RemapTable&) {}
};

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& out, ReadContext& ctx);
    static void Remap(Color&, const RemapTable&) {}
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list");
        out.assign(j.size(), T{});
        for (size_t i = 0; i < j.size(); ++i) {
            PathScope scope(ctx, std::to_string(i));
            FieldCodec<T>::Read(j[i], out[i], ctx);
        }
    }
    static void Remap(std::vector<T>& v, const RemapTable& table) {
        for (auto& item : v) FieldCodec<T>::Remap(item, table);
    }
};

// References to objects and components inside the same tree:
//   {"ref": "body/muzzle"} or {"ref": "body/muzzle", "component": "ParticleSystem"}.
// "" or "." is the tree's root. null is no reference.
std::string ReadRefPath(const nlohmann::json& j, std::string* componentType, ReadContext& ctx);
Component* FindComponentForRef(GameObject* go, const std::string& typeName);

template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(const nlohmann::json& j, Ref<GameObject>& out, ReadContext& ctx) {
        out.Reset();
        if (j.is_null()) return;
        std::string path = ReadRefPath(j, nullptr, ctx);
        ctx.DeferRef(path, [&out](GameObject* go) {
            out.Reset(go);
            return std::string();
        });
    }
    static void Remap(Ref<GameObject>& r, const RemapTable& table) {
        if (auto it = table.find(r.Get()); it != table.end()) r.Reset(static_cast<GameObject*>(it->second));
    }
};

template <typename C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void Read(const nlohmann::json& j, Ref<C>& out, ReadContext& ctx) {
        out.Reset();
        if (j.is_null()) return;
        std::string typeName;
        std::string path = ReadRefPath(j, &typeName, ctx);
        ctx.DeferRef(path, [&out, typeName](GameObject* go) -> std::string {
            C* found = nullptr;
            if (typeName.empty())
                found = go->GetComponent<C>();
            else
                found = dynamic_cast<C*>(FindComponentForRef(go, typeName));
            if (!found)
                return "object \"" + go->name + "\" has no component " +
                       (typeName.empty() ? std::string("of the field's type") : typeName);
            out.Reset(found);
            return {};
        });
    }
    static void Remap(Ref<C>& r, const RemapTable& table) {
        if (auto it = table.find(r.Get()); it != table.end()) r.Reset(dynamic_cast<C*>(it->second));
    }
};

// A resource path of one kind of asset, written {"<key>": "path"} or as a plain text.
// Kinds are small tags: struct SpriteAsset { static constexpr const char* key = "sprite"; };
template <typename Kind>
struct AssetRef {
    std::string path;
    bool Empty() const { return path.empty(); }
    bool operator==(const AssetRef&) const = default;
};

void ReadAssetPath(const nlohmann::json& j, const char* key, std::string& out, ReadContext& ctx);

template <typename Kind>
struct FieldCodec<AssetRef<Kind>> {
    static void Read(const nlohmann::json& j, AssetRef<Kind>& out, ReadContext& ctx) {
        ReadAssetPath(j, Kind::key, out.path, ctx);
    }
    static void Remap(AssetRef<Kind>&, const RemapTable&) {}
};

struct TemplateAsset {
    static constexpr const char* key = "template";
};
// A template by resource path; the file is loaded (and checked) when the field is read.
using TemplateRef = AssetRef<TemplateAsset>;

template <>
struct FieldCodec<TemplateRef> {
    static void Read(const nlohmann::json& j, TemplateRef& out, ReadContext& ctx) {
        ReadAssetPath(j, TemplateAsset::key, out.path, ctx);
        if (!out.path.empty()) ctx.CheckTemplate(out.path);
    }
    static void Remap(TemplateRef&, const RemapTable&) {}
};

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
