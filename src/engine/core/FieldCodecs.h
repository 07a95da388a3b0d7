#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// How each field type is read from a data file and remapped on copy. The JSON is read
// out of line (FieldCodecs.cpp): every file that registers a component includes this,
// and the JSON library's header alone costs more to compile than most such files. A
// codec of another type declares its Read likewise and defines it in a .cpp that
// includes <nlohmann/json.hpp>.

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

// The JSON side of the template codecs, one function per shape of value.
bool IsNull(const nlohmann::json& j);
// A whole number in [min, max], as its two's-complement bits; fails outside.
unsigned long long ReadWholeNumber(const nlohmann::json& j, long long min, unsigned long long max,
                                   ReadContext& ctx);
double ReadNumber(const nlohmann::json& j, ReadContext& ctx);
// A whole number as it stands in `number`, or, for a named enumeration, the index of one of
// `names` in `nameIndex` (-1 for a number).
void ReadEnumValue(const nlohmann::json& j, bool named, std::span<const std::string_view> names,
                   long long& number, int& nameIndex, ReadContext& ctx);
// A list: `resize` gets its length, then `element` reads each member under its index.
void ReadList(const nlohmann::json& j, ReadContext& ctx, const std::function<void(std::size_t)>& resize,
              const std::function<void(std::size_t, const nlohmann::json&)>& element);
void ReadFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, ReadContext& ctx);
// References to objects and components inside the same tree:
//   {"ref": "body/muzzle"} or {"ref": "body/muzzle", "component": "ParticleSystem"}.
// "" or "." is the tree's root. null is no reference.
std::string ReadRefPath(const nlohmann::json& j, std::string* componentType, ReadContext& ctx);
Component* FindComponentForRef(GameObject* go, const std::string& typeName);
void ReadAssetPath(const nlohmann::json& j, const char* key, std::string& out, ReadContext& ctx);

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& out, ReadContext& ctx);
    static void Remap(bool&, const RemapTable&) {}
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, T& out, ReadContext& ctx) {
        using Limits = std::numeric_limits<T>;
        // A value that does not fit would wrap silently: refused.
        out = static_cast<T>(ReadWholeNumber(j, static_cast<long long>(Limits::min()),
                                             static_cast<unsigned long long>(Limits::max()), ctx));
    }
    static void Remap(T&, const RemapTable&) {}
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const nlohmann::json& j, T& out, ReadContext& ctx) {
        out = static_cast<T>(ReadNumber(j, ctx));
    }
    static void Remap(T&, const RemapTable&) {}
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, ReadContext& ctx);
    static void Remap(std::string&, const RemapTable&) {}
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& j, E& out, ReadContext& ctx) {
        long long number = 0;
        int nameIndex = -1;
        ReadEnumValue(j, HasEnumNames<E>::value, Names(), number, nameIndex, ctx);
        if constexpr (HasEnumNames<E>::value) {
            if (nameIndex >= 0) {
                out = EnumNames<E>::values[static_cast<std::size_t>(nameIndex)].second;
                return;
            }
        }
        out = static_cast<E>(number);
    }
    static void Remap(E&, const RemapTable&) {}

private:
    static std::span<const std::string_view> Names() {
        if constexpr (HasEnumNames<E>::value) {
            static constexpr auto names = [] {
                std::array<std::string_view, EnumNames<E>::values.size()> n{};
                for (std::size_t i = 0; i < n.size(); ++i) n[i] = EnumNames<E>::values[i].first;
                return n;
            }();
            return names;
        } else {
            return {};
        }
    }
};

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
        ReadList(
            j, ctx, [&out](std::size_t size) { out.assign(size, T{}); },
            [&out, &ctx](std::size_t i, const nlohmann::json& item) { FieldCodec<T>::Read(item, out[i], ctx); });
    }
    static void Remap(std::vector<T>& v, const RemapTable& table) {
        for (auto& item : v) FieldCodec<T>::Remap(item, table);
    }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(const nlohmann::json& j, Ref<GameObject>& out, ReadContext& ctx) {
        out.Reset();
        if (IsNull(j)) return;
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
        if (IsNull(j)) return;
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

}  // namespace engine
