#pragma once

#include "engine/base/Math.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace Kestrix {

// Colours along 0..1, blended linearly between keys. Without keys it is white.
struct Gradient {
    struct Key {
        float time = 0;
        engine::Color color;
        bool operator==(const Key&) const = default;
    };
    std::vector<Key> keys;

    engine::Color Evaluate(float t) const;
    bool operator==(const Gradient&) const = default;
};

}  // namespace Kestrix

namespace engine {
// [{"time": 0, "color": [1, 0, 0]}, {"time": 1, "color": "#00ff00"}]
template <>
struct FieldCodec<Kestrix::Gradient> {
    static void Read(const nlohmann::json& j, Kestrix::Gradient& out, ReadContext& ctx);
    static void Remap(Kestrix::Gradient&, const RemapTable&) {}
};
}  // namespace engine
