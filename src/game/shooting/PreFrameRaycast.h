#pragma once

#include "engine/core/Component.h"
#include "engine/physics/RaycastHit2D.h"

#include <cstdint>

namespace engine {
class Transform;
}

namespace zantrope {

// Casts a ray along its object's up direction every frame and keeps what it met.
class PreFrameRaycast : public engine::Component {
public:
    engine::RaycastHit2D hitInfo;
    engine::Transform* tr = nullptr;  // its own transform, taken when it wakes
    uint32_t groundLayer = 0;         // kept for the templates; the ray uses the default layers

    PreFrameRaycast() = default;
    PreFrameRaycast(const PreFrameRaycast& other) : Component(other), groundLayer(other.groundLayer) {}

    const engine::RaycastHit2D& GetHitInfo() const { return hitInfo; }

    void Awake() override;
    void Update() override;
};

}  // namespace zantrope
