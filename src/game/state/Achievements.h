#pragma once

#include "engine/core/Component.h"
#include "game/state/Event.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zantrope {

// One achievement of the data file: unlocked once `stat` reaches `atLeast`. Its words are
// the localised keys "Achievement_<id>" (name) and "Achievement_<id>_info" (what to do).
struct AchievementDef {
    std::string id;
    std::string stat;
    int atLeast = 1;
};

// The achievements, their saved unlocks and the running totals some of them count.
namespace Achievements {

inline constexpr const char* ResourcePath = "DataAssets/Achievements";

// {"achievements": [{"id": "combo10", "stat": "combo", "atLeast": 10}, ...]}. Throws
// engine::DataError naming `fileName` and the JSON path of the fault.
std::vector<AchievementDef> Parse(const nlohmann::json& j, const std::string& fileName);
// The shipped list, read once; empty (and logged) when the file cannot be used.
const std::vector<AchievementDef>& Book();

// Stats the game feeds: a peak ("combo" is the combo reached) or a running total
// ("bottles" counts one per break), which is saved.
bool IsTotal(std::string_view stat);

std::string UnlockKey(std::string_view id);   // "ACH_" + id
std::string TotalKey(std::string_view stat);  // "ACHSTAT_" + stat
bool IsUnlocked(std::string_view id);
int Total(std::string_view stat);

// Feeds one figure of `stat` and unlocks what it reaches, each once for good: saved,
// reported, sent to the host's analytics and announced. Returns the newly unlocked.
std::vector<const AchievementDef*> Feed(const std::vector<AchievementDef>& book, std::string_view stat,
                                        int value);

// Forgets what this run unlocked (the report's "achievements"): the program's start.
void ClearRun();

// Who shows the toast for a new unlock; set by the toast while it lives.
using Announcer = void (*)(const AchievementDef&);
void SetAnnouncer(Announcer announcer);

}  // namespace Achievements

// Lives on the game state object and turns bus events into stats.
class AchievementTracker : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    void OnProgress(const Events::ProgressEvent& e);
    void OnBottleBreak(const Events::BottleBreakEvent& e);
    void OnGift(const Events::ShowGiftEvent& e);

private:
    void Listen(bool on);
    bool listening = false;
};

}  // namespace zantrope
