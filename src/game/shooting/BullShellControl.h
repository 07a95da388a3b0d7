#pragma once

#include "engine/core/Component.h"

namespace zantrope {

// An ejected shell: it falls off the screen with a clink and is gone.
class BullShellControl : public engine::Component {
public:
    static constexpr const char* DOWN_SOUND = "Sound/BullDown";

    void OnBecameInvisible() override;
};

}  // namespace zantrope
