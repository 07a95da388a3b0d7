/*
 * Keeps the numbers of the classic run, moves the game between its scenes and hands out the run's
 * allowances. Awake registers one object and keeps it across scene loads; Start then sets the
 * stored prop counts, schedules the table read and replaces the stored date. During play
 * LoadNextLevel steps through the level scenes and AddSecord adds to the score. ClearRun resets
 * the core of the run, and EndRun builds on it before requesting a scene.
 */
#include "game/state/GameInstance.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/RunState.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/state/Names.h"
#include "game/state/PlayerSaver.h"

#include <fmt/format.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <optional>

namespace zantrope {

GameInstance* GameInstance::instance = nullptr;
// The comma expression registers the hook while this constant is initialised and then yields true,
// so no start-up code has to call it. The hook clears the pointer on a run reset, so the next run
// begins with no registered object.
[[maybe_unused]] const bool kGameEndsWithTheWorld =
    (engine::AddRunResetHook([] { GameInstance::instance = nullptr; }), true);

GameInstance::~GameInstance() {
    // Both this and OnDestroy compare before clearing, so an unregistered copy that dies leaves
    // the registered object's pointer alone.
    if (instance == this) instance = nullptr;
}

void GameInstance::Awake() {
    engine::Time::SetTargetFrameRate(120);
    if (instance) return;  // a later copy stays unregistered where it is
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void GameInstance::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameInstance::Start() {
    // Every app start hands out one of each prop, whatever was left.
    PlayerSaver::SaveInt(PlayerSaver::BOOMNUM, 1);
    PlayerSaver::SaveInt(PlayerSaver::INFINTEBULLNUM, 1);
    PlayerSaver::SaveInt(PlayerSaver::LASERNUM, 1);

    StartCoroutine(ReadTablesAfterFirstFrame());
    // An empty optional leaves the best score alone, while a board top of 0 is still passed on.
    if (std::optional<int> top = PlexaCallAndroid::LocalBoardTop()) PlayerSaver::ReconcileBestScore(*top);

    // The previous start's date is only checked, never used; a damaged one is noted.
    std::string previous = PlayerSaver::GetString(PlayerSaver::YESTODAT);
    int year = 0, month = 0, day = 0;
    if (!previous.empty() && !ParseDateText(previous, year, month, day))
        engine::Log::Warning("\"{}\" holds \"{}\", not a date; replaced by today's", PlayerSaver::YESTODAT,
                             previous);

    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The fields of std::tm are offsets, hence the additions: 22 December 2026 has tm_year 126 and
    // tm_mon 11. The old text had to be read first, since this save overwrites it.
    PlayerSaver::SaveString(PlayerSaver::YESTODAT,
                            DateText(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
}

engine::Routine GameInstance::ReadTablesAfterFirstFrame() {
    co_await engine::NextFrame{};
    (void)date.get();
}

void GameInstance::LoadLeveSence(int level) {
    engine::SceneManager::LoadScene("Level" + std::to_string(level));
}

void GameInstance::LoadNextLevel() {
    int last = Level;
    Level = last + 1;
    // Index 3 is the last level. Level is already 4 here and ClearRun sets it back to 0; from
    // index 2 the method goes on to "Level3" instead.
    if (last == 3) {
        ClearRun();
        engine::SceneManager::LoadScene(Scenes::Main);
        return;
    }
    engine::SceneManager::LoadScene("Level" + std::to_string(last + 1));
}

void GameInstance::ClearRun() {
    isInfinite = false;
    isSpecialGun = false;
    infiniteTime = 0;
    SpecialGunTimes = 0;
    useHandGunTimes = 0;
    Level = 0;
    Secord = 0;
    ContinuouNum = 0;
    BullNum = 0;
    gunPath = StandardGunPath;
    resumedRun = false;
    relaxedRun = false;
    // A daily run plays a reordered copy, so the shipped tables go back here. This must come
    // before isDaily is cleared, because the test reads that flag.
    if (isDaily && shippedDate) date = shippedDate;
    isDaily = false;
}

void GameInstance::BackToMain() {
    EndRun(Scenes::Main);
}

void GameInstance::PlayAgain() {
    EndRun(Scenes::Menu);
}

void GameInstance::EndRun(const char* scene) {
    // ClearRun does not touch the counters below, so the wrap in LoadNextLevel keeps them while an
    // end through here resets them.
    ClearRun();
    CanGetInfiniteBullNum = 0;
    CanGetBoomNum = 0;
    CanGetLaserNum = 0;
    getGunTimes = 0;
    getBullTimes = 0;
    bonusBull = 0;
    keepContinueNum = 0;
    LastContinueNum = 0;
    CanContinueNum = 0;
    canRelive = true;

    // The load waits for the end of the frame, so the values set after this request are in place
    // when the scene opens.
    engine::SceneManager::LoadScene(scene);

    // A fresh run's allowance; the main menu hands out the same when it starts one.
    CanGetInfiniteBullNum = 2;
    CanGetBoomNum = 2;
    CanGetLaserNum = 2;
    bonusBull = 2;
    PlayerSaver::SaveInt(PlayerSaver::BOOMNUM, 4);
    PlayerSaver::SaveInt(PlayerSaver::INFINTEBULLNUM, 4);
    PlayerSaver::SaveInt(PlayerSaver::LASERNUM, 4);

    PlayerSaver::SaveBool(PlayerSaver::CANLOADGAME, false);
}

int GameInstance::AddSecord(int addsecord) {
    // Saturate rather than overflow: a wrapped score would turn negative.
    long long sum = static_cast<long long>(Secord) + addsecord;
    // With Secord at 2147483640, adding 100 gives 2147483740 in 64 bits, which is clamped to
    // 2147483647.
    Secord = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
    return Secord;
}

std::string GameInstance::DateText(int year, int month, int day) {
    return fmt::format("{:02}/{:02}/{:04} 00:00:00", month, day, year);
}

bool GameInstance::ParseDateText(const std::string& text, int& year, int& month, int& day) {
    int m = 0, d = 0, y = 0, hh = 0, mm = 0, ss = 0, used = 0;
    // %n stores how many characters were consumed and is not counted in the result, so a full
    // match returns 6. Comparing it with the size rejects trailing text: one extra character after
    // "12/22/2026 00:00:00" gives 19 against 20.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &m, &d, &y, &hh, &mm, &ss, &used) != 6 ||
        used != static_cast<int>(text.size()))
        return false;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month's range is tested before the table is indexed, so the index stays within 0 to 11.
    // February passes with 29 days here and is settled by the leap test below.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1] || hh > 23 || mm > 59 || ss > 59 || hh < 0 ||
        mm < 0 || ss < 0)
        return false;
    // By this rule 2024 and 2000 are leap years and 1900 is not.
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (m == 2 && d == 29 && !leap) return false;
    // The outputs are written only once every check has passed, so a failed parse leaves the
    // caller's values as they were.
    year = y;
    month = m;
    day = d;
    return true;
}

ZAN_REGISTER_COMPONENT(GameInstance) {
    type.Field("Level", &GameInstance::Level)
        .Field("Secord", &GameInstance::Secord)
        .Field("ContinuouNum", &GameInstance::ContinuouNum)
        .Field("BullNum", &GameInstance::BullNum)
        .Field("gunPath", &GameInstance::gunPath)
        .Field("isInfinite", &GameInstance::isInfinite)
        .Field("isSpecialGun", &GameInstance::isSpecialGun)
        .Field("isShowChallenge", &GameInstance::isShowChallenge)
        .Field("infiniteTime", &GameInstance::infiniteTime)
        .Field("SpecialGunTimes", &GameInstance::SpecialGunTimes)
        .Field("canRelive", &GameInstance::canRelive)
        .Field("Bgmpath", &GameInstance::Bgmpath)
        .Field("challengeBgm", &GameInstance::challengeBgm)
        .Field("isDoubleGunGame", &GameInstance::isDoubleGunGame)
        .Field("CanGetInfiniteBullNum", &GameInstance::CanGetInfiniteBullNum)
        .Field("CanGetBoomNum", &GameInstance::CanGetBoomNum)
        .Field("CanGetLaserNum", &GameInstance::CanGetLaserNum)
        .Field("bonusBull", &GameInstance::bonusBull)
        .Field("canGetBullTime", &GameInstance::canGetBullTime)
        .Field("getBullTimes", &GameInstance::getBullTimes)
        .Field("canGetGunTime", &GameInstance::canGetGunTime)
        .Field("getGunTimes", &GameInstance::getGunTimes)
        .Field("showGetBullNum", &GameInstance::showGetBullNum)
        .Field("useHandGunTimes", &GameInstance::useHandGunTimes)
        .Field("keepContinueNum", &GameInstance::keepContinueNum)
        .Field("LastContinueNum", &GameInstance::LastContinueNum)
        .Field("CanContinueNum", &GameInstance::CanContinueNum)
        .Field("PageNum", &GameInstance::PageNum)
        .Field("isChallenge", &GameInstance::isChallenge)
        .Method("LoadLeveSence", &GameInstance::LoadLeveSence)
        .Method("LoadNextLevel", &GameInstance::LoadNextLevel)
        .Method("BackToMain", &GameInstance::BackToMain)
        .Method("PlayAgain", &GameInstance::PlayAgain)
        .Method("AddSecord", &GameInstance::AddSecord);
}

}  // namespace zantrope
