#pragma once

#include "engine/base/Math.h"
#include "engine/physics/RaycastHit2D.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

// The physics queries and settings game code calls, on the current world.
class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    // Every layer but those the collision matrix file lists under "ignoreRaycast".
    static uint32_t DefaultRaycastLayers();

    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity());
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask);

    static Vec2 Gravity();
    static void SetGravity(Vec2 g);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

// Layer names come from the collision matrix file.
class LayerMask {
public:
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);
    // Bits of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
