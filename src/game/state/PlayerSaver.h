#pragma once

#include <string>
#include <string_view>

namespace zantrope {

// The game's saved progress on the preference store. Booleans are kept as the
// integers 1 and 0; any non-zero integer reads as true. Writes are not flushed:
// the store commits them at its own pace.
class PlayerSaver {
public:
    // Prop counters.
    static inline const std::string INFINTEBULLNUM = "INFINTEBULLNUM";
    static inline const std::string LASERNUM = "LASERNUM";
    static inline const std::string BOOMNUM = "BOOMNUM";

    static inline const std::string BESTSCORD = "BESTSCORD";
    static inline const std::string CAN_CHALLENGE = "CAN_CHALLENGE";

    // Snapshot of the running classic level, for resuming it.
    static inline const std::string LASTSCORD = "Last time Scord";
    static inline const std::string LASTLEVEL = "Last time Level";
    static inline const std::string LASTBULLNUM = "Last bull num";
    static inline const std::string LASTGUNTIME = "Last gun time";
    static inline const std::string LASTBOOMTIME = "Last boom time";
    static inline const std::string LASTLASERTIME = "Last laser time";
    static inline const std::string LASTBULLTIME = "Last bull time";
    static inline const std::string LASTUSEBULLTIME = "Last use bull time";
    static inline const std::string CANLOADGAME = "Can load game";
    static inline const std::string CANRELIVE = "CANRELIVE";
    static inline const std::string LASTRELAXED = "Last relaxed";  // the run used the relaxed assist

    // The menus' sound switches.
    static inline const std::string MUSIC = "MUSIC";
    static inline const std::string SOUND = "SOUND";

    // Prefix of the per-chapter "passed" animation keys; never a key alone.
    static inline const std::string DOPASSANIM = "DOPASSANIM";
    // Date of the last app start.
    static inline const std::string YESTODAT = "YESTODAT";

    static void SaveInt(std::string_view key, int value);
    // 0 when absent.
    static int GetInt(std::string_view key);
    static void SaveBool(std::string_view key, bool value);
    // `value` when absent.
    static bool GetBool(std::string_view key, bool value);
    static void SaveString(std::string_view key, std::string s);
    // Empty when absent.
    static std::string GetString(std::string_view key);

    // A new best score is committed at once, unlike other writes: the leaderboard commits
    // its copy at once too, and the two must not part after a crash.
    static void SaveBestScore(int score);
    // At start: a best score that a crash kept from being committed comes back from the
    // board's top (`boardTop`), so the board and the menu agree again.
    static void ReconcileBestScore(int boardTop);
};

}  // namespace zantrope
