#pragma once

#include "engine/core/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The drawing order of sorting layers, first drawn first, from the data file
// "DataAssets/SortingLayers" ({"layers": ["Background", "Default", ...]}).
class SortingLayers {
public:
    static constexpr const char* kFile = "DataAssets/SortingLayers";

    // The layer's place in the order, or -1 for a name the file does not list.
    static int IndexOf(std::string_view name);
    static const std::vector<std::string>& Names();
    // Reads the file again (tests that change the assets root).
    static void Reload();
};

// A renderer's sorting layer, by name. An unknown name is not a load error:
// it is logged with the file and place, and the renderer draws as a magenta
// placeholder, so one typo never stops a scene.
struct SortingLayer {
    std::string name = "Default";
    bool operator==(const SortingLayer&) const = default;
};

template <>
struct FieldCodec<SortingLayer> {
    static void Read(const nlohmann::json& j, SortingLayer& out, ReadContext& ctx);
    static void Remap(SortingLayer&, const RemapTable&) {}
};

}  // namespace engine
