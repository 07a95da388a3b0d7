#pragma once

#include <string_view>

namespace zantrope::levels {

// What each bottle kind is. The bottle templates follow this table, and the
// level tool and checker count hits and place gifts and props by it.
enum class BottleRole { Plain, Gift, SpeedUp, SlowDown, Fort };

struct BottleKind {
    int kind;
    std::string_view templatePath;
    int hits;  // TargetType of the template; the fort bottle's comes from its table row
    int code;  // TargetSoundType: the kind number on the challenge wheels
    BottleRole role;
};

// Kinds 1 to 7 of the classic wheel, 1 to 8 of the challenge wheels; null otherwise.
const BottleKind* ClassicKind(int kind);
const BottleKind* ChallengeKind(int kind);

std::string_view RoleName(BottleRole role);

}  // namespace zantrope::levels
