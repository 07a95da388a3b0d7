#pragma once

#include "engine/core/Component.h"

namespace zantrope {

// Marks an object that holds bullets; it has no behaviour of its own.
class BulletPartent : public engine::Component {};

}  // namespace zantrope
