/*
 * Computes a colour from timed keys and reads such keys from JSON. Reading keeps the list's order,
 * and Evaluate sorts a copy on each call, so the keys may be stored in any order.
 */
#include "kestrix/tools/Gradient.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Kestrix {

engine::Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return {1, 1, 1, 1};
    std::vector<Key> sorted = keys;
    // A stable sort keeps list order among equal times, which gives a hard step: with two keys at
    // 0.5, t = 0.5 yields the first one's colour, and just above it the second one's takes over.
    std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.time < b.time; });
    if (t <= sorted.front().time) return sorted.front().color;
    for (size_t i = 1; i < sorted.size(); ++i) {
        if (t > sorted[i].time) continue;
        // Here t lies above a.time and not above b.time. Keys at 0 and 0.5 with t = 0.125 give k =
        // 0.25.
        const Key &a = sorted[i - 1], &b = sorted[i];
        float span = b.time - a.time;
        float k = span > 0 ? (t - a.time) / span : 1;
        return {a.color.r + (b.color.r - a.color.r) * k, a.color.g + (b.color.g - a.color.g) * k,
                a.color.b + (b.color.b - a.color.b) * k, a.color.a + (b.color.a - a.color.a) * k};
    }
    return sorted.back().color;
}

}  // namespace Kestrix

namespace engine {

void FieldCodec<Kestrix::Gradient>::Read(const nlohmann::json& j, Kestrix::Gradient& out, ReadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of colour keys");
    out.keys.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope scope(ctx, std::to_string(i));
        const auto& key = j[i];
        // The const operator[] used below needs the key to exist, so presence is checked first.
        if (!key.is_object() || !key.contains("time") || !key.contains("color"))
            ctx.Fail("expected {\"time\": number, \"color\": colour}");
        Kestrix::Gradient::Key k;
        {
            PathScope timeScope(ctx, "time");
            FieldCodec<float>::Read(key["time"], k.time, ctx);
        }
        {
            PathScope colorScope(ctx, "color");
            FieldCodec<Color>::Read(key["color"], k.color, ctx);
        }
        out.keys.push_back(k);
    }
}

}  // namespace engine
