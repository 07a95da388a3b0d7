#pragma once

namespace zantrope {

// What each bottle kind of the tables is. The wheels make their bottles from it, the
// level tool and checker count hits and place gifts and props by it, and a test holds
// the bottle templates to it.
enum class BottleRole { Plain, Gift, SpeedUp, SlowDown, Fort };

struct BottleKind {
    int kind;
    const char* templatePath;
    int hits;  // the template's TargetType; the fort bottle's comes from its table row
    int code;  // the template's TargetSoundType: the kind number on the challenge wheels
    BottleRole role;
};

// Kinds 1 to 7 of the classic wheel, 1 to 8 of the challenge wheels; null otherwise.
// Kinds 6 and 7 name the two prop bottles the other way round on the two wheel families.
const BottleKind* ClassicKind(int kind);
const BottleKind* ChallengeKind(int kind);

}  // namespace zantrope
