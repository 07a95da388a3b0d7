#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/state/DateManager.h"
#include "game/state/PlayTally.h"

#include <memory>
#include <optional>
#include <string>

namespace zantrope {

// The one game state object: lives from the first scene to the end of the app,
// survives every scene load and carries the classic run and the challenge pick.
class GameInstance : public engine::Component {
public:
    // The registered object; null before the first one wakes and after it dies.
    static GameInstance* instance;

    // Classic run.
    int Level = 0;  // row of the level table, shown as Level + 1
    int Secord = 0;
    int ContinuouNum = 0;
    int BullNum = 0;
    std::string gunPath = "Prefab/gun/handgun";
    bool isInfinite = false;
    bool isSpecialGun = false;
    bool isShowChallenge = false;
    int infiniteTime = 0;
    int SpecialGunTimes = 0;
    bool canRelive = true;
    LazyTables date;
    // The tables as shipped, while a daily run plays its reordered copy in `date`.
    std::shared_ptr<const DateManager> shippedDate;
    // The run is today's daily run: it keeps its own best and leaves the classic saves alone.
    bool isDaily = false;
    std::string Bgmpath = "Sound/Bgm";
    std::string challengeBgm = "Sound/Challenge";
    bool isDoubleGunGame = false;
    int CanGetInfiniteBullNum = 0;
    int CanGetBoomNum = 0;
    int CanGetLaserNum = 0;
    int bonusBull = 0;
    int canGetBullTime = 3;
    int getBullTimes = 0;
    int canGetGunTime = 3;
    int getGunTimes = 0;
    int showGetBullNum = 3;
    int useHandGunTimes = 0;
    int keepContinueNum = 0;
    int LastContinueNum = 0;
    int CanContinueNum = 0;
    // The menu has just restored a saved run: the classic scene opens on the saved level's
    // card even when `Level` is 0 (a run saved at level index 1). The rule clears it.
    bool resumedRun = false;
    // Some of the run was played with the relaxed assist: its score is marked as such.
    bool relaxedRun = false;
    // Every classic run of this program, for the run report; never reset.
    PlayTally tally;

    // Challenge pick; not part of the classic run.
    int PageNum = 1;
    bool isChallenge = false;
    std::optional<Specailmodeconfig> ChallengeType;

    static constexpr const char* StandardGunPath = "Prefab/gun/handgun";

    GameInstance() = default;
    GameInstance(const GameInstance&) = default;
    ~GameInstance() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The tables are read on the second frame, unless wanted before: off the first frame, and a
    // broken file is still reported as the game starts.
    engine::Routine ReadTablesAfterFirstFrame();

    // Requests the scene "Level<level>".
    void LoadLeveSence(int level);
    // Next numbered level scene; after the fourth it ends the run and returns to "Main".
    void LoadNextLevel();
    // Ends the classic run and requests "Main"; the load happens at the end of the frame.
    void BackToMain();
    // Ends the classic run as BackToMain does and requests the play scene for a new one.
    void PlayAgain();
    // What both the wrap of LoadNextLevel and BackToMain clear of the run; a daily run
    // starts from it too.
    void ClearRun();
    // Adds to the score and returns the new score.
    int AddSecord(int addsecord);

    // The text kept under "YESTODAT": month/day/year at midnight, "12/22/2026 00:00:00".
    static std::string DateText(int year, int month, int day);
    // Reads a text written by DateText; false for anything else.
    static bool ParseDateText(const std::string& text, int& year, int& month, int& day);

private:
    // Ends the run and requests `scene`, where a new run gets its allowance.
    void EndRun(const char* scene);
};

}  // namespace zantrope
