#include "kestrix/features/Mover.h"

#include "kestrix/tools/Tools.h"

#include "engine/base/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Kestrix {

void ForceComponent::Start() {
    if (useRandomForceVector) {
        forceVector.x = engine::Random::Range(minForceVector.x, maxForceVector.x);
        forceVector.y = engine::Random::Range(minForceVector.y, maxForceVector.y);
        forceVector.z = engine::Random::Range(minForceVector.z, maxForceVector.z);
    }
    if (useRandomSign) {
        // Works on whatever forceVector holds by now, drawn or fixed, so it must follow the block
        // above. An axis that is switched off makes no draw.
        auto flip = [](bool use, float& v) {
            if (use && engine::Random::Range(0, 2) == 0) v = -v;
        };
        flip(useRandomSignX, forceVector.x);
        flip(useRandomSignY, forceVector.y);
        flip(useRandomSignZ, forceVector.z);
    }
}

void Mover::Update() {
    // Scaling by the frame time keeps the speed independent of the frame rate: 2 units per second
    // over 0.02 seconds moves 0.04.
    engine::Vec3 step = forceVector * Tools::DeltaTime(timeMode);
    engine::Transform& t = transform();
    if (space == Space::Self) {
        // Along the object's own axes.
        engine::Vec2 turned = step.XY().Rotated(t.Rotation());
        step = {turned.x, turned.y, step.z};
    }
    t.Translate(step);
}

void Rotator::Update() {
    transform().Rotate(forceVector.z * Tools::DeltaTime(timeMode));
}

}  // namespace Kestrix

using Kestrix::ForceComponent;
using Kestrix::Mover;
using Kestrix::Rotator;
ZAN_REGISTER_COMPONENT(ForceComponent) {
    type.Field("forceVector", &ForceComponent::forceVector);
    type.Field("useRandomForceVector", &ForceComponent::useRandomForceVector);
    type.Field("minForceVector", &ForceComponent::minForceVector);
    type.Field("maxForceVector", &ForceComponent::maxForceVector);
    type.Field("useRandomSign", &ForceComponent::useRandomSign);
    type.Field("useRandomSignX", &ForceComponent::useRandomSignX);
    type.Field("useRandomSignY", &ForceComponent::useRandomSignY);
    type.Field("useRandomSignZ", &ForceComponent::useRandomSignZ);
    type.Field("space", &ForceComponent::space);
    type.Field("timeMode", &ForceComponent::timeMode);
}
// The inherited fields come from the base registration instead of being listed again.
ZAN_REGISTER_COMPONENT(Mover) {
    type.Base<ForceComponent>();
}
ZAN_REGISTER_COMPONENT(Rotator) {
    type.Base<ForceComponent>();
}
