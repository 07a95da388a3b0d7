#pragma once

#include "engine/core/Component.h"

namespace zantrope {

// Developer control of the challenge scene: wins the level at once (the result panel, and the
// next level unlocked). Shown only with --dev or the "developer" setting.
class ChallengeCheat : public engine::Component {
public:
    void Awake() override;
    void Cheat();
};

}  // namespace zantrope
