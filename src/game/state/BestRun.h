#pragma once

#include "engine/core/Component.h"
#include "engine/input/InputEvent.h"
#include "engine/base/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/state/Event.h"
#include "game/state/Names.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zantrope {

class GameInstance;

// A classic run as it can be played again: where the random draws and the clock stood when
// its scene loaded, the run's state then, and each frame's length and input after.
struct RunRecording {
    static constexpr const char* Format = "zantrope-run";
    static constexpr int Version = 1;
    // Two hours of frames at 120 a second: a longer run is not kept.
    static constexpr size_t MaxFrames = 2 * 3600 * 120;
    static constexpr size_t MaxBytes = 64u << 20;

    int score = 0;
    engine::Random::Snapshot random{};
    double accumulator = 0;
    float timeScale = 1;
    nlohmann::json game = nlohmann::json::object();    // the run's fields of GameInstance
    nlohmann::json stored = nlohmann::json::object();  // stored values the run began with
    std::vector<float> frameSeconds;                   // frame 1 first
    std::vector<std::string> input;                    // input script lines, by frame from 1

    std::string Text() const;
    // Nullopt, with `error` as "FILE: PLACE: what is wrong", for a damaged or foreign file.
    static std::optional<RunRecording> Parse(const std::string& text, const std::string& fileName,
                                             std::string& error);

    // GameInstance's run fields, and putting them back (only the listed fields are read).
    static nlohmann::json RunFields(const GameInstance& game);
    static void SetRunFields(GameInstance& game, const nlohmann::json& fields);
};

// Keeps the recording of the best classic run beside the saves and plays it back. Lives on
// the game state object. A run is recorded from its scene's load when it starts fresh as a
// plain classic run (not continued from the menu, not the daily run); when it ends on a new
// best score, its recording so far replaces the kept one, written whole. Watching plays it
// in the play scene on a copy of the saves, so nothing it does is kept; a tap or the back
// key ends it, as does its end, and the menu comes back.
class BestRun : public engine::Component {
public:
    static constexpr const char* FileName = "bestrun.json";
    static constexpr const char* PlayScene = Scenes::Menu;
    static constexpr const char* MenuScene = Scenes::Main;
    static constexpr const char* BannerTemplate = "Prefab/UI/ReplayBanner";
    // Frames a replay lingers on its end before the menu comes back.
    static constexpr int LingerFrames = 360;

    static BestRun* instance;

    BestRun() = default;
    // A copy starts with nothing recorded or watched: those belong to the one that lives.
    BestRun(const BestRun& other);
    ~BestRun() override;
    void Awake() override;
    void OnDestroy() override;

    // The kept recording's file: beside the saves; empty for saves kept in memory.
    static std::filesystem::path File();
    // A recording to watch exists.
    static bool HasRecording();
    // Starts watching; false, with `error` set, when there is none or it cannot be read.
    bool Watch(std::string& error);
    bool Watching() const { return watching || pending; }
    // The saves, clock, input and run fields as they were before watching; the scene stays.
    void PutBack();
    // What the kept recording holds (for tests); nullopt when none.
    const std::optional<RunRecording>& Kept() const { return kept; }

    // The world's moments, handed on by the scene watcher.
    void SceneLoading(const std::string& name);
    void SceneLoaded(const std::string& name);
    void FrameBegins();
    void OnProgress(const Events::ProgressEvent& e);

private:
    void Listen(bool on);
    void Keep(int score);
    bool Begun(const engine::InputEvent& e);
    void Finish();
    void ShowBanner(const std::string& text);

    bool listening = false;
    // Recording.
    std::optional<RunRecording> recording;
    long long startFrame = 0;
    int bestBefore = 0;
    unsigned fingersDown = 0;  // fingers put down since the run began
    std::optional<RunRecording> kept;
    // Watching.
    bool pending = false, watching = false, stopAsked = false, reached = false;
    bool pastEnd = false;  // every recorded frame has been played
    std::optional<RunRecording> watched;
    size_t watchedFrame = 0;
    long long lingering = -1;
    std::unique_ptr<engine::Prefs> realPrefs;
    nlohmann::json gameBefore;
    engine::Ref<engine::GameObject> banner;
};

}  // namespace zantrope
