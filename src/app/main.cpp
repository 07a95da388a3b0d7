// Desktop entry point: command line, then the window or the headless loop.
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/AssetFolder.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#if defined(__ANDROID__)
#include "engine/platform/JniHost.h"

#include <SDL.h>
#include <SDL_main.h>  // SDL's activity calls SDL_main
#else
#include "engine/platform/DesktopHost.h"
#endif
#include "engine/platform/SystemLanguage.h"
#include "engine/prefs/Prefs.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/state/Boot.h"
#include "kestrix/other/attributes/StaticSaveAttribute.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

struct Options {
    bool headless = false;
    long long frames = -1;
    long long seed = -1;
    std::string dataDir;
    std::string assets;
    std::string lang;
    std::string script;
    std::string record;
};

// No window backend exists yet: every run is headless, and a headless run
// without --frames stops on its own after a few seconds of game time.
constexpr long long kDefaultHeadlessFrames = 600;

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App cli{"Zantrope: shoot the bottles on the turning wheel."};
    cli.add_flag("--headless", options.headless, "Run without a window or sound device");
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of every random draw, for repeatable runs")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", options.dataDir, "Folder for saved progress and the log (isolated saves)");
    cli.add_option("--assets", options.assets, "The assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--lang", options.lang,
                   "Language of the game's words (English, French, ChineseSimplified, ...)");
    cli.add_option("--script", options.script,
                   "Play timed taps, drags and keys from FILE (docs/input-script.md)");
    cli.add_option("--record", options.record, "Write this session's input to FILE, in the --script format");
    CLI11_PARSE(cli, argc, argv);

    // A bad script stops the run before its first frame.
    std::optional<engine::InputScript> script;
    if (!options.script.empty()) {
        try {
            script = engine::InputScript::Load(options.script);
        } catch (const engine::DataError& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            return 1;
        }
    }
    std::unique_ptr<engine::InputRecorder> recorder;
    if (!options.record.empty()) {
        std::string error;
        recorder = engine::InputRecorder::Open(options.record, error);
        if (!recorder) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 1;
        }
    }

    namespace fs = std::filesystem;
    fs::path dataDir = options.dataDir.empty() ? engine::Prefs::DefaultFolder("Zantrope", "Zantrope")
                                               : fs::path(options.dataDir);
    if (!dataDir.empty()) {
        std::error_code ec;
        fs::create_directories(dataDir, ec);
        if (ec) {
            std::fprintf(stderr, "error: cannot create the data folder %s: %s\n", dataDir.c_str(),
                         ec.message().c_str());
            return 1;
        }
        engine::Log::SetFile((dataDir / "zantrope.log").string());
        engine::Prefs::SetCurrent(engine::Prefs::OpenFile(dataDir / "prefs.db"));
    }
    {
        engine::AssetFolder::Places places{options.assets, engine::AssetFolder::ExecutableFolder(),
                                           ZAN_INSTALLED_ASSETS};
        std::optional<fs::path> assets = engine::AssetFolder::Find(places);
        if (!assets) {
            engine::Log::Error("no assets folder found (looked in {}); pass --assets DIR",
                               engine::AssetFolder::Describe(places));
            return 1;
        }
        engine::Resources::SetRoot(*assets);
        engine::Log::Info("assets: {}", assets->string());
    }
#if defined(__ANDROID__)
    // Back reaches the game as its back key (pause, menus) instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    engine::Host::SetCurrent(engine::JniHost::FromSdl());
#else
    // The local leaderboard lives beside the saved progress.
    engine::Host::SetCurrent(std::make_unique<engine::DesktopHost>(
        engine::DesktopHost::Options{dataDir.empty() ? fs::path() : dataDir / "leaderboard.db",
                                     zantrope::PlexaCallAndroid::ObjectName,
                                     zantrope::PlexaCallAndroid::LeaderboardCallback,
                                     {}}));
#endif
    if (!options.lang.empty()) {
        std::optional<engine::SystemLanguage> language = engine::LanguageFromName(options.lang);
        if (!language) {
            engine::Log::Warning("unknown language \"{}\" for --lang; using English", options.lang);
            language = engine::SystemLanguage::English;
        }
        engine::SetSystemLanguageOverride(language);
    }

    uint64_t seed = options.seed >= 0
                        ? static_cast<uint64_t>(options.seed)
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::Seed(seed);

    // Headless runs, and windows without a device, record their sounds instead.
    if (options.headless)
        engine::Audio::UseRecording();
    else
        engine::Audio::UseDeviceOrRecording();

    long long frames = options.frames;
    if (frames < 0) frames = kDefaultHeadlessFrames;

    long long ran = 0;
    std::string scene;
    {
        engine::World world;
        engine::HeadlessBackend backend;
        auto& input =
            static_cast<engine::InputSystem&>(world.AddSystem(std::make_unique<engine::InputSystem>()));
        if (script) input.SetScript(std::move(*script));
        if (recorder) input.SetRecorder(std::move(recorder));
        world.AddSystem(std::make_unique<engine::PhysicsSystem>());
        Kestrix::StaticSaveAttribute::Startup();
        if (!zantrope::Boot()) {
            engine::Log::Error("the game could not start; see the messages above");
            return 1;
        }
        ran = engine::App::Run(world, backend, frames);
        scene = world.ActiveScene().Name();
    }
    std::printf("zantrope: %s run of %lld frames (%.2f s of game time at %d fps), seed %llu, scene \"%s\"\n",
                "headless", ran, static_cast<double>(engine::Time::time), engine::Time::TargetFrameRate(),
                static_cast<unsigned long long>(seed), scene.c_str());
    engine::Audio::SetBackend(nullptr);
    engine::Host::SetCurrent(nullptr);
    engine::Prefs::SetCurrent(nullptr);
    return 0;
}
