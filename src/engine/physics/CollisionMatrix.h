#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Which object layers (0..31) collide, the layers' names, and the layers that
// ray casts skip unless asked for. Read from "DataAssets/CollisionMatrix".
class CollisionMatrix {
public:
    static constexpr int kLayers = 32;
    static constexpr const char* kResourcePath = "DataAssets/CollisionMatrix";

    CollisionMatrix();

    // Throws DataError naming `fileName` and the JSON path of the fault.
    static CollisionMatrix Parse(const nlohmann::json& j, const std::string& fileName);
    // The shipped file; every layer colliding with every other when there is none.
    // A broken file is logged and the default used.
    static CollisionMatrix LoadDefault();

    bool Collides(int a, int b) const;
    void SetCollides(int a, int b, bool collide);
    uint32_t CollisionMask(int layer) const;
    uint32_t DefaultRaycastLayers() const { return raycastLayers; }

    // -1 for an unknown name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;

private:
    std::array<uint32_t, kLayers> masks;
    std::array<std::string, kLayers> names;
    uint32_t raycastLayers = 0xffffffffu;
};

}  // namespace engine
