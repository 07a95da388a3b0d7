#pragma once

#include "game/arena/Target.h"

namespace zantrope {

// The many-hit fort bottle: its cracked pictures follow the share of hits it has taken.
class FortTaget : public Target {
public:
    int hitCount = 0;  // all the hits it was given

protected:
    void Crack() override;

private:
    bool reportedBadPicture = false;
};

}  // namespace zantrope
