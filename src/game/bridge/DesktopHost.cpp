/*
 * Answers the host's named method calls on a desktop. Invoke branches on the method name: scores
 * are added to a Leaderboard, requests for a board are answered through HostCallbacks as JSON, and
 * the rest is only logged. The main board lives as long as the host, while one daily board at a
 * time is opened on demand. For buzzing, ControllerRumble sends single rumbles straight to the
 * controller and leaves patterns to StepPattern, which SDL's timer calls with the shared
 * PatternPlay; each new buzz first stops the pattern before it.
 */
#include "game/bridge/DesktopHost.h"

#include "engine/app/HostCallbacks.h"
#include "engine/base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <stdexcept>

namespace zantrope {

using namespace engine;
namespace {

using namespace std::string_view_literals;

// The host's advert and sign-in methods: nothing to show on a desktop.
constexpr std::array kQuietMethods = {"ShowBinnerBigAd"sv,
                                      "CloseBigBinner"sv,
                                      "ShowBinnerSmallAd"sv,
                                      "CloseSmallBinner"sv,
                                      "LoadFloatVideo"sv,
                                      "RemoveWindowADs"sv,
                                      "plexaCallShowRewardedVideo"sv,
                                      "plexaCallIsRewardVideoAdLoaded"sv,
                                      "showRewardAd"sv,
                                      "isRewardLoaded"sv,
                                      "canInterstitialShown"sv,
                                      "showFloatingVideo"sv,
                                      "closeFloatingVideo"sv,
                                      "Login"sv,
                                      "getCountry"sv};

constexpr Uint16 kRumbleStrength = 0xFFFF;

// A pattern played on the controller from SDL's timer thread: even entries wait, odd ones rumble.
struct PatternPlay {
    std::mutex mutex;
    SDL_GameController* pad = nullptr;
    std::vector<long long> pattern;
    // Index to go on from after the last entry; a negative one, or one past the end, plays the
    // pattern once.
    int repeat = -1;
    size_t next = 0;
    bool cancelled = false;
};

// Plays one entry and returns its length, which SDL takes as the wait before the next call; 0 ends
// the timer. With {0, 200, 100, 300} and repeat -1, the first call skips entry 0, rumbles for 200
// ms and returns 200, the second returns 100 in silence, the third rumbles for 300 ms, and the
// fourth finds the end and returns 0.
Uint32 StepPattern(Uint32, void* data) {
    auto* play = static_cast<PatternPlay*>(data);
    std::lock_guard lock(play->mutex);
    // Zero-length steps are passed at once; a loop of nothing but zeros ends.
    for (size_t guard = 0; !play->cancelled && guard <= play->pattern.size(); ++guard) {
        if (play->next >= play->pattern.size()) {
            if (play->repeat < 0 || static_cast<size_t>(play->repeat) >= play->pattern.size()) break;
            play->next = static_cast<size_t>(play->repeat);
        }
        // Negative lengths count as 0, and the upper bound of 16777215 ms keeps the value within
        // Uint32.
        long long length = std::clamp(play->pattern[play->next], 0LL, 0xFFFFFFLL);
        // The place in the whole pattern decides, not the number of steps played, so a loop back
        // to index 1 starts with a rumble.
        bool on = play->next % 2 == 1;
        ++play->next;
        if (on)
            SDL_GameControllerRumble(play->pad, kRumbleStrength, kRumbleStrength,
                                     static_cast<Uint32>(length));
        if (length > 0) return static_cast<Uint32>(length);
    }
    return 0;
}

class ControllerRumble : public HostVibrator {
public:
    // Without the SDL subsystems `ready` stays false: Pad() then gives null, and the destructor
    // does not quit what was never started.
    ControllerRumble() { ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_TIMER) == 0; }
    ~ControllerRumble() override {
        StopPattern();
        if (pad) SDL_GameControllerClose(pad);
        if (ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_TIMER);
    }
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    void Vibrate(long long milliseconds) override {
        // Must come before Pad(), which may close the very controller the running pattern still
        // points to.
        StopPattern();
        if (SDL_GameController* c = Pad())
            SDL_GameControllerRumble(c, kRumbleStrength, kRumbleStrength,
                                     static_cast<Uint32>(std::clamp(milliseconds, 0LL, 0xFFFFFFLL)));
    }
    void Vibrate(const std::vector<long long>& pattern, int repeat) override {
        StopPattern();
        SDL_GameController* c = Pad();
        // An empty pattern still ends the one before it, though a rumble already started lasts out
        // its own length.
        if (!c || pattern.empty()) return;
        play = std::make_unique<PatternPlay>();
        play->pad = c;
        play->pattern = pattern;
        play->repeat = repeat;
        // The timer only borrows the PatternPlay; `play` keeps owning it, so it has to stay in
        // place until StopPattern() has removed the timer.
        timer = SDL_AddTimer(1, StepPattern, play.get());
    }
    // As on a phone, there is no buzz without a length.
    void Vibrate() override { Log::Debug("desktop vibrator: no default vibration"); }
    void Cancel() override {
        StopPattern();
        // Removing the timer does not end a rumble in progress, so it is set to zero strength
        // here. `pad` is used rather than Pad(), as there is no point in opening a controller just
        // to silence it.
        if (pad) SDL_GameControllerRumble(pad, 0, 0, 0);
    }

private:
    // The first game controller, opened on demand; null when none is plugged in.
    SDL_GameController* Pad() {
        if (!ready) return nullptr;
        // An unplugged controller is closed and forgotten, so that the search below can find
        // another or the same one plugged in again.
        if (pad && !SDL_GameControllerGetAttached(pad)) {
            SDL_GameControllerClose(pad);
            pad = nullptr;
        }
        if (!pad) {
            SDL_GameControllerUpdate();
            // SDL counts plain joysticks too, hence the check on each index; when a controller
            // fails to open, `pad` stays null and the loop tries the next.
            for (int i = 0; i < SDL_NumJoysticks() && !pad; ++i)
                if (SDL_IsGameController(i)) pad = SDL_GameControllerOpen(i);
        }
        if (!pad) Log::Debug("desktop vibrator: no game controller");
        return pad;
    }
    void StopPattern() {
        if (!play) return;
        SDL_RemoveTimer(timer);
        {
            std::lock_guard lock(play->mutex);
            play->cancelled = true;
        }
        // A step already running has finished (it held the lock) and none follows.
        play.reset();
    }

    bool ready = false;
    SDL_GameController* pad = nullptr;
    std::unique_ptr<PatternPlay> play;
    SDL_TimerID timer = 0;
};

// Throws std::invalid_argument unless there is exactly one argument and it holds an int; `method`
// only serves the message.
int OneInt(std::string_view method, const HostArgs& args) {
    if (args.size() != 1 || !std::holds_alternative<int>(args[0]))
        throw std::invalid_argument(std::string(method) + " takes one whole number");
    return std::get<int>(args[0]);
}

}  // namespace

DesktopHost::DesktopHost(Options o) : options(std::move(o)) {
    // Reads the member `options`, since `o` has already been moved from.
    board = options.leaderboardFile.empty() ? Leaderboard::InMemory()
                                            : Leaderboard::OpenFile(options.leaderboardFile);
}

DesktopHost::~DesktopHost() = default;

Leaderboard::Clock::time_point DesktopHost::Now() const {
    return options.clock ? options.clock() : Leaderboard::Clock::now();
}

void DesktopHost::PostBoard(const std::string& name, const std::vector<Leaderboard::Entry>& entries) {
    if (options.callbackObject.empty() || options.leaderboardMethod.empty()) {
        Log::Debug("desktop host: {} leaderboard asked for, but nobody takes it", name);
        return;
    }
    HostCallbacks::Post(options.callbackObject, options.leaderboardMethod,
                        Leaderboard::ToJson(name, entries));
}

// Keeps a single daily board, so the returned pointer holds only until a call names another day.
// For a main file "x/board.db" the day's file is "x/daily/<day>.db"; without a main file the daily
// board is in memory too, and its scores go when another day replaces it.
Leaderboard* DesktopHost::DailyBoard(const std::string& day) {
    // The day names a file: nothing but digits in the YYYY-MM-DD places.
    bool valid = day.size() == 10;
    // Checks the shape alone: ten characters with dashes at 4 and 7 and digits elsewhere, so no
    // separator or dot can reach the file name.
    for (size_t i = 0; valid && i < day.size(); ++i)
        valid = (i == 4 || i == 7) ? day[i] == '-' : (day[i] >= '0' && day[i] <= '9');
    if (!valid) {
        Log::Warning("desktop host: \"{}\" is not a day (YYYY-MM-DD); no daily board", day);
        return nullptr;
    }
    if (!daily || dailyDay != day) {
        daily = options.leaderboardFile.empty()
                    ? Leaderboard::InMemory()
                    : Leaderboard::OpenFile(options.leaderboardFile.parent_path() / "daily" / (day + ".db"));
        dailyDay = day;
    }
    return daily.get();
}

void DesktopHost::Invoke(std::string_view method, const HostArgs& args) {
    if (method == "SendScord" || method == "SendRelaxedScord") {
        int score = OneInt(method, args);
        bool placed = board->Add(score, Now(), method == "SendRelaxedScord");
        Log::Debug("desktop host: score {} {}", score,
                   placed ? "is on the leaderboard" : "is below the leaderboard");
    } else if (method == "GetScord") {
        PostBoard("all", board->Entries());
    } else if (method == "GetWeekScord") {
        // The last 168 hours counted back from now, not a calendar week.
        PostBoard("week", board->Since(Now() - std::chrono::hours(24 * 7)));
    } else if (method == "SendDailyScord" || method == "SendRelaxedDailyScord") {
        if (args.size() != 2 || !std::holds_alternative<std::string>(args[0]) ||
            !std::holds_alternative<int>(args[1]))
            throw std::invalid_argument(std::string(method) + " takes a day and a whole number");
        // A badly formed day has already been logged by DailyBoard, and the score is then dropped
        // without an exception, unlike wrong argument types.
        if (Leaderboard* day = DailyBoard(std::get<std::string>(args[0])))
            day->Add(std::get<int>(args[1]), Now(), method == "SendRelaxedDailyScord");
    } else if (method == "GetDailyScord") {
        if (args.size() != 1 || !std::holds_alternative<std::string>(args[0]))
            throw std::invalid_argument("GetDailyScord takes a day");
        if (Leaderboard* day = DailyBoard(std::get<std::string>(args[0]))) PostBoard("daily", day->Entries());
    } else if (method == "rate") {
        Log::Info("desktop host: the rating page opens in the phone's store; there is none here");
    } else if (method == "Analytics") {
        Log::Debug("desktop host: analytics {}", DescribeHostCall(method, args));
    } else if (std::find(kQuietMethods.begin(), kQuietMethods.end(), method) != kQuietMethods.end()) {
        // The list of quiet methods changes only the wording of the log: a name outside it is
        // reported as having no method.
        Log::Debug("desktop host: {}", DescribeHostCall(method, args));
    } else {
        Log::Debug("desktop host: no method {}", DescribeHostCall(method, args));
    }
}

bool DesktopHost::InvokeBool(std::string_view method, const HostArgs& args) {
    // The method's effects and argument checks still apply; only the answer is fixed.
    Invoke(method, args);
    return false;
}

std::unique_ptr<HostVibrator> DesktopHost::OpenVibrator() {
    return std::make_unique<ControllerRumble>();
}

}  // namespace zantrope
