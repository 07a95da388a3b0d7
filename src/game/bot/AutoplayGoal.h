#pragma once

#include "engine/base/Math.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zantrope {

class AutoplayBot;

// What the built-in player is after beyond the classic run. "classic" plays the endless run
// as always. "challenge" plays classic only until the challenges unlock, then leaves by the
// pause panel, opens the challenge list on the menu, swipes to the first unlocked level not
// yet passed and starts it, and so on through the catalogue.
class AutoplayGoal {
public:
    enum class Kind { Classic, Challenge };

    explicit AutoplayGoal(Kind kind) : kind(kind) {}
    // "classic" or "challenge"; nothing for any other word.
    static std::optional<Kind> Parse(std::string_view name);
    static const char* Name(Kind kind);
    Kind GetKind() const { return kind; }

    // Called each frame the finger is free, before the usual buttons: true when the goal used
    // the finger or the back key itself this frame.
    bool Steer(AutoplayBot& bot);
    // Buttons the goal wants pressed now, ahead of the usual list (empty: none).
    const std::vector<std::string>& Buttons() const { return wanted; }

    // The first catalogue row unlocked and not passed, by its index; -1 when there is none.
    static int NextLevelIndex();

private:
    bool SteerMenu(AutoplayBot& bot);
    void CountPassed();

    Kind kind;
    std::vector<std::string> wanted;
    float clock = 0;
    float backAt = -1e9f, swipeAt = -1e9f;
    int framesToCount = 0;
    std::map<int, bool> passedSeen;  // catalogue ID -> passed when last looked
    std::map<std::string, int> passedByMode;
};

}  // namespace zantrope
