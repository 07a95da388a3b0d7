/*
 * Holds one 32-bit mask per layer, where bit b of masks[a] says whether layers a and b collide,
 * along with the layer names and the mask of layers that ray casts hit by default. Parse fills it
 * from JSON and throws on the first fault; LoadDefault wraps Parse and falls back to a matrix
 * where everything collides. SetCollides writes both halves of the table, so it stays symmetric.
 * Layer numbers outside 0 to 31 count as colliding with everything and cannot be changed.
 */
#include "engine/physics/CollisionMatrix.h"

#include "engine/base/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {

CollisionMatrix::CollisionMatrix() {
    masks.fill(0xffffffffu);
    names[0] = "Default";
}

namespace {

bool InRange(int layer) {
    return layer >= 0 && layer < CollisionMatrix::kLayers;
}

}  // namespace

CollisionMatrix CollisionMatrix::Parse(const nlohmann::json& j, const std::string& fileName) {
    auto fail = [&](const std::string& where, const std::string& what) -> void {
        throw DataError(fileName + ": " + where + ": " + what);
    };
    CollisionMatrix m;
    if (!j.is_object()) fail("", "expected an object");
    for (auto& [key, value] : j.items())
        if (key != "layers" && key != "ignore" && key != "ignoreRaycast") fail("/" + key, "unknown member");

    if (j.contains("layers")) {
        const auto& layers = j["layers"];
        if (!layers.is_object()) fail("/layers", "expected an object of names to layer numbers");
        // A given list replaces the default names as a whole, so "Default" is unknown unless the
        // file lists it.
        m.names.fill("");
        for (auto& [name, number] : layers.items()) {
            std::string where = "/layers/" + name;
            if (!number.is_number_integer() || !InRange(number.get<int>()))
                fail(where, "expected a layer number from 0 to 31");
            if (name.empty()) fail(where, "a layer needs a name");
            int layer = number.get<int>();
            if (!m.names[layer].empty())
                fail(where, "layer " + std::to_string(layer) + " is already \"" + m.names[layer] + "\"");
            m.names[layer] = name;
        }
    }
    // Names are looked up in m.names, so "layers" has to be read before the two lists below. A
    // number is accepted even when that layer has no name.
    auto layerOf = [&](const nlohmann::json& v, const std::string& where) {
        if (v.is_number_integer() && InRange(v.get<int>())) return v.get<int>();
        if (v.is_string()) {
            int layer = m.NameToLayer(v.get<std::string>());
            if (layer < 0) fail(where, "unknown layer \"" + v.get<std::string>() + "\"");
            return layer;
        }
        fail(where, "expected a layer name or a number from 0 to 31");
        // Not reached, since fail throws; the lambda needs a value on this path.
        return 0;
    };
    if (j.contains("ignore")) {
        const auto& ignore = j["ignore"];
        if (!ignore.is_array()) fail("/ignore", "expected a list of layer pairs");
        for (size_t i = 0; i < ignore.size(); ++i) {
            std::string where = "/ignore/" + std::to_string(i);
            if (!ignore[i].is_array() || ignore[i].size() != 2) fail(where, "expected a pair of layers");
            int a = layerOf(ignore[i][0], where + "/0");
            int b = layerOf(ignore[i][1], where + "/1");
            // A pair may name one layer twice: [3, 3] stops layer 3 from colliding with itself.
            m.SetCollides(a, b, false);
        }
    }
    if (j.contains("ignoreRaycast")) {
        const auto& skip = j["ignoreRaycast"];
        if (!skip.is_array()) fail("/ignoreRaycast", "expected a list of layers");
        // Clears one bit for each entry: layer 2 turns 0xffffffff into 0xfffffffb.
        for (size_t i = 0; i < skip.size(); ++i)
            m.raycastLayers &= ~(1u << layerOf(skip[i], "/ignoreRaycast/" + std::to_string(i)));
    }
    return m;
}

CollisionMatrix CollisionMatrix::LoadDefault() {
    std::filesystem::path file;
    // Resolved in a try of its own, so that an absent file stays quiet while one that is present
    // but broken gets logged below.
    try {
        file = Resources::Resolve(kResourcePath);
    } catch (const DataError&) {
        return {};  // no file: everything collides
    }
    try {
        return Parse(*Resources::LoadJson(kResourcePath), Resources::DisplayName(file));
    } catch (const std::exception& e) {
        Log::Error("{}; every layer collides with every other", e.what());
        return {};
    }
}

bool CollisionMatrix::Collides(int a, int b) const {
    if (!InRange(a) || !InRange(b)) return true;
    return (masks[a] >> b) & 1u;
}

// Starting from full masks, (1, 3, false) leaves masks[1] at 0xfffffff7 and masks[3] at
// 0xfffffffd, so the answer does not depend on the order of the two layers.
void CollisionMatrix::SetCollides(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    if (collide) {
        masks[a] |= 1u << b;
        masks[b] |= 1u << a;
    } else {
        masks[a] &= ~(1u << b);
        masks[b] &= ~(1u << a);
    }
}

uint32_t CollisionMatrix::CollisionMask(int layer) const {
    return InRange(layer) ? masks[layer] : 0xffffffffu;
}

// Unnamed layers are skipped, so looking up an empty name gives -1 and not the first unnamed
// layer.
int CollisionMatrix::NameToLayer(std::string_view name) const {
    for (int i = 0; i < kLayers; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    return -1;
}

const std::string& CollisionMatrix::LayerToName(int layer) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return InRange(layer) ? names[layer] : none;
}

}  // namespace engine
