#include "kestrix/features/Destroyer.h"

#include "kestrix/tools/Tools.h"
#include "kestrix/tween/Tween.h"

#include "engine/base/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace Kestrix {

void Destroyer::Start() {
    // Update measures from this point, so it must be set before the first distance check.
    if (useStartPosition) position = Tween::GetPosition(transform(), space);
    if (useTimer) engine::Destroy(&gameObject(), timer);
}

void Destroyer::Update() {
    if (!useDistance) return;
    // Squares are compared to spare the root: with a distance of 10 the object goes above 100, not
    // at exactly 100.
    if (Tools::SqrDistance(Tween::GetPosition(transform(), space), position) > distance * distance)
        engine::Destroy(&gameObject());
}

void Deactivator::Update() {
    elapsed += engine::Time::deltaTime;
    if (elapsed < delay) return;
    // The component goes too, so an object switched on again later is not switched off a second
    // time.
    engine::Destroy(this);
    gameObject().SetActive(false);
}

}  // namespace Kestrix

using Kestrix::Deactivator;
using Kestrix::Destroyer;
ZAN_REGISTER_COMPONENT(Destroyer) {
    type.Field("useTimer", &Destroyer::useTimer);
    type.Field("timer", &Destroyer::timer);
    type.Field("useDistance", &Destroyer::useDistance);
    type.Field("distance", &Destroyer::distance);
    type.Field("useStartPosition", &Destroyer::useStartPosition);
    type.Field("position", &Destroyer::position);
    type.Field("space", &Destroyer::space);
}
ZAN_REGISTER_COMPONENT(Deactivator) {
    type.Field("delay", &Deactivator::delay);
}
