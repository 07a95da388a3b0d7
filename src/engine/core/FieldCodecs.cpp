/*
 * Reads field values out of JSON for the codecs declared in the header, which convert the results
 * to the field's own type. Bad input ends in ReadContext::Fail, which throws, so the checks need
 * no return and the code after them can rely on what they tested. A PathScope around a member or
 * element adds its key or index to the path, so the message names the exact spot. References are
 * only parsed here; the codecs defer finding their objects until the tree exists.
 */
#include "engine/core/FieldCodecs.h"

#include "engine/core/TypeRegistry.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace engine {

std::string CheckResourcePath(std::string_view path) {
    if (path.empty()) return "empty resource path";
    // The system would stop reading the name there and open another file.
    if (path.find('\0') != std::string_view::npos) return "resource path contains a NUL character";
    // A colon is refused anywhere, which covers drive letters such as "C:/art".
    if (path.front() == '/' || path.find(':') != std::string_view::npos)
        return "resource path \"" + std::string(path) + "\" must be relative to the assets folder";
    if (path.find('\\') != std::string_view::npos)
        return "resource path \"" + std::string(path) + "\" must use '/'";
    size_t start = 0;
    // Compares whole parts between slashes, so "a/../b" is refused while "a..b/c" passes. After a
    // trailing slash, start equals the size and the last part is empty, which is allowed.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (part == "..") return "resource path \"" + std::string(path) + "\" leaves the assets folder";
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return {};
}

// The caller must give room for maxCount floats, at most four, and fill in defaults first. A short
// list or an object leaves the rest as it was: {"y": 2} changes just out[1]. The minimum count
// applies to lists, not to objects.
void ReadFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, ReadContext& ctx) {
    static const char* axes[] = {"x", "y", "z", "w"};
    if (j.is_array()) {
        int n = static_cast<int>(j.size());
        if (n < minCount || n > maxCount)
            ctx.Fail(fmt::format("expected {} to {} numbers", minCount, maxCount));
        for (int i = 0; i < n; ++i) {
            if (!j[static_cast<size_t>(i)].is_number()) {
                PathScope scope(ctx, std::to_string(i));
                ctx.Fail("expected a number");
            }
            out[i] = j[static_cast<size_t>(i)].get<float>();
        }
        return;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            int axis = -1;
            // Looks no further than maxCount axes, so "z" is an unknown member of a two-number
            // field.
            for (int i = 0; i < maxCount; ++i)
                if (it.key() == axes[i]) axis = i;
            PathScope scope(ctx, it.key());
            if (axis < 0) ctx.Fail("unknown member");
            if (!it->is_number()) ctx.Fail("expected a number");
            out[axis] = it->get<float>();
        }
        return;
    }
    ctx.Fail("expected a list of numbers");
}

bool IsNull(const nlohmann::json& j) {
    return j.is_null();
}

unsigned long long ReadWholeNumber(const nlohmann::json& j, long long min, unsigned long long max,
                                   ReadContext& ctx) {
    if (!j.is_number_integer()) ctx.Fail("expected a whole number");
    // The JSON library stores non-negative literals as unsigned. Reading them that way keeps
    // values beyond the signed 64-bit range intact.
    if (j.is_number_unsigned()) {
        auto v = j.get<unsigned long long>();
        if (v > max) ctx.Fail("whole number out of range");
        return v;
    }
    auto v = j.get<long long>();
    // A negative value is held against min and the others against max, since a mixed comparison
    // would turn -1 into a huge unsigned number. For a signed 8-bit field, -128 passes and -129
    // fails.
    bool fits = v < 0 ? v >= min : static_cast<unsigned long long>(v) <= max;
    if (!fits) ctx.Fail("whole number out of range");
    return static_cast<unsigned long long>(v);
}

double ReadNumber(const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number");
    return j.get<double>();
}

// A number is taken without comparing it to the names, even for a named enumeration. Text must
// match a name exactly, including case.
void ReadEnumValue(const nlohmann::json& j, bool named, std::span<const std::string_view> names,
                   long long& number, int& nameIndex, ReadContext& ctx) {
    number = 0;
    nameIndex = -1;
    if (j.is_number_integer()) {
        number = j.get<long long>();
        return;
    }
    if (named && j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == text) {
                nameIndex = static_cast<int>(i);
                return;
            }
        ctx.Fail("unknown value \"" + text + "\"");
    }
    ctx.Fail("expected an enumeration value");
}

void ReadList(const nlohmann::json& j, ReadContext& ctx, const std::function<void(std::size_t)>& resize,
              const std::function<void(std::size_t, const nlohmann::json&)>& element) {
    if (!j.is_array()) ctx.Fail("expected a list");
    // The full size is set before the first element is read. Deferred references keep the address
    // of their element, so the list must not grow or move afterwards.
    resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        PathScope scope(ctx, std::to_string(i));
        element(i, j[i]);
    }
}

void FieldCodec<bool>::Read(const nlohmann::json& j, bool& out, ReadContext& ctx) {
    if (j.is_boolean())
        out = j.get<bool>();
    else if (j.is_number_integer())
        out = j.get<long long>() != 0;
    else
        ctx.Fail("expected true or false");
}

void FieldCodec<std::string>::Read(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text");
    out = j.get<std::string>();
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Alpha starts at 255, so the six-digit form is opaque.
        unsigned r = 0, g = 0, b = 0, a = 255;
        // sscanf's %x would also take signs and spaces.
        auto isHex = [](unsigned char ch) { return std::isxdigit(ch) != 0; };
        bool ok = s.size() > 1 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), isHex);
        if (!ok) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // The digits are known to be hexadecimal, but the length is not yet checked: "#FFF" gets
        // this far, matches neither size below and fails.
        ok = false;
        if (s.size() == 7 && s[0] == '#') ok = std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3;
        if (s.size() == 9 && s[0] == '#') ok = std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
        if (!ok) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Scales bytes to 0..1: "#FF8000" becomes 1, about 0.502, 0 and alpha 1.
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    // Starting from ones keeps alpha at 1 when the list has three numbers.
    float v[4] = {1, 1, 1, 1};
    ReadFloats(j, v, 3, 4, ctx);
    out = {v[0], v[1], v[2], v[3]};
}

// With a null componentType, "component" is refused like other unknown members, as a reference to
// an object has no use for it.
std::string ReadRefPath(const nlohmann::json& j, std::string* componentType, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
        ctx.Fail("expected a reference {\"ref\": \"child/path\"}");
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "ref") continue;
        if (it.key() == "component" && componentType) {
            if (!it->is_string()) {
                PathScope scope(ctx, "component");
                ctx.Fail("expected a component type name");
            }
            *componentType = it->get<std::string>();
            // The type name can be checked at once; whether the object has such a component is
            // found out when the deferred reference is resolved.
            if (!TypeRegistry::Get().Find(*componentType)) {
                PathScope scope(ctx, "component");
                ctx.Fail("unknown component type \"" + *componentType + "\"");
            }
            continue;
        }
        PathScope scope(ctx, it.key());
        ctx.Fail("unknown member of a reference");
    }
    return j["ref"].get<std::string>();
}

Component* FindComponentForRef(GameObject* go, const std::string& typeName) {
    return go->GetComponentByTypeName(typeName);
}

// Null and an empty text both mean no asset and leave the path empty. The empty text returns
// before CheckResourcePath, which would refuse it.
void ReadAssetPath(const nlohmann::json& j, const char* key, std::string& out, ReadContext& ctx) {
    out.clear();
    if (j.is_null()) return;
    const nlohmann::json* value = &j;
    if (j.is_object()) {
        // The object form must hold the expected key and nothing else, so an asset of another kind
        // is refused.
        if (j.size() != 1 || !j.contains(key)) ctx.Fail(fmt::format("expected {{\"{}\": \"path\"}}", key));
        value = &j[key];
    }
    if (!value->is_string()) ctx.Fail(fmt::format("expected a {} path", key));
    out = value->get<std::string>();
    if (out.empty()) return;
    if (std::string error = CheckResourcePath(out); !error.empty()) ctx.Fail(error);
}

}  // namespace engine
