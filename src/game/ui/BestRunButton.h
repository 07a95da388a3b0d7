#pragma once

#include "engine/core/Component.h"

namespace zantrope {

// The leaderboard's "watch best run": shown while a best run is kept, it plays that run back.
// A recording that cannot be played is named in the log and the menu's toast says so.
class BestRunButton : public engine::Component {
public:
    void Start() override;
    void Watch();
};

}  // namespace zantrope
