#pragma once

#include "engine/app/Host.h"
#include "game/bridge/Leaderboard.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace zantrope {

// What stands in for the phone's host activity on a desktop: adverts and analytics are only
// logged (debug level), "SendScord" goes to a local leaderboard, "GetScord" and "GetWeekScord"
// answer with a callback carrying the board as JSON, and "rate" is logged. "SendDailyScord"
// and "GetDailyScord" do the same with one board per day, in a "daily" folder beside the
// leaderboard file. "SendRelaxedScord" and "SendRelaxedDailyScord" record a score played with
// the relaxed assist, marked as such. Every call with a result answers false. The vibrator is a game
// controller's rumble, when one is plugged in.
class DesktopHost : public engine::Host {
public:
    struct Options {
        std::filesystem::path leaderboardFile;  // empty: in memory
        // Where the board's JSON goes: HostCallbacks::Post(callbackObject, leaderboardMethod, json).
        std::string callbackObject;
        std::string leaderboardMethod;
        std::function<Leaderboard::Clock::time_point()> clock;  // default: the system clock
    };

    explicit DesktopHost(Options options);
    ~DesktopHost() override;

    const char* Name() const override { return "desktop"; }
    Leaderboard& Board() { return *board; }

protected:
    void Invoke(std::string_view method, const engine::HostArgs& args) override;
    bool InvokeBool(std::string_view method, const engine::HostArgs& args) override;
    std::unique_ptr<engine::HostVibrator> OpenVibrator() override;

private:
    Leaderboard::Clock::time_point Now() const;
    void PostBoard(const std::string& name, const std::vector<Leaderboard::Entry>& entries);
    // The board of one day, opened on first use; null for a day that is not YYYY-MM-DD.
    Leaderboard* DailyBoard(const std::string& day);

    Options options;
    std::unique_ptr<Leaderboard> board;
    std::string dailyDay;
    std::unique_ptr<Leaderboard> daily;
};

}  // namespace zantrope
