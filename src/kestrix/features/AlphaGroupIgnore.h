#pragma once

#include "engine/core/Component.h"

namespace Kestrix {

// Keeps sprites out of the fade of the alpha group above: the object's own
// (includeSelf) and those below it (includeChildren) keep the default material.
class AlphaGroupIgnore : public engine::Component {
public:
    bool includeSelf = true;
    bool includeChildren = false;
};

}  // namespace Kestrix
