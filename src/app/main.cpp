// Desktop entry point: command line, then the window or the headless loop.
#include "engine/app/App.h"
#include "engine/app/ProcessMemory.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMix.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/core/FromChars.h"
#include "engine/core/World.h"
#include "engine/data/AssetFolder.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/physics/PhysicsSystem.h"
#if defined(__ANDROID__)
#include "engine/app/JniHost.h"

#include <SDL.h>
#include <SDL_main.h>  // SDL's activity calls SDL_main
#else
#include "game/bridge/DesktopHost.h"
#endif
#include "engine/app/RunReport.h"
#include "engine/app/WindowBackend.h"
#include "engine/base/SystemLanguage.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureCache.h"
#include "game/bot/AutoplayBot.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/challenge/ChallengeRun.h"
#include "game/state/BestRun.h"
#include "game/state/Boot.h"
#include "game/state/DailyChallenge.h"
#include "game/state/GameInstance.h"
#include "game/state/GameOption.h"
#include "game/state/Localisation.h"
#include "game/state/SavesFile.h"
#include "kestrix/other/attributes/StaticSaveAttribute.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Options {
    bool headless = false;
    long long frames = -1;
    long long seed = -1;
    std::string dataDir;
    std::string assets;
    std::string lang;
    std::string scene = "Main";
    std::string report;
    std::vector<std::string> screenshots;
    std::string size = "540x960";
    std::string script;
    std::string record;
    bool autoplay = false;
    int challenge = 0;
    double autoplaySkill = -1;
    std::string autoplayGoal = "classic";
    bool dev = false;
    std::string date;
    std::string exportSaves;
    std::string importSaves;
    bool watchBestRun = false;
};

// A headless run without --frames stops on its own after a few seconds of game time.
constexpr long long kDefaultHeadlessFrames = 600;

// What a run's frames use. On the heap: in a browser the frames go on after main has handed
// them to the page's frame clock (engine::App::Run).
struct Session {
    engine::World world;
    engine::HeadlessBackend headless;
    std::unique_ptr<engine::WindowBackend> window;
    std::unique_ptr<engine::SoftwareTarget> offscreen;
    std::unique_ptr<engine::SdlInputTranslator> translator;
};

struct Screenshot {
    long long frame;
    std::string path;
};

// "120:/tmp/a.png"; false, with `error` set, for anything else.
bool ParseScreenshot(const std::string& text, Screenshot& out, std::string& error) {
    auto colon = text.find(':');
    char* end = nullptr;
    long long frame = colon == std::string::npos ? 0 : std::strtoll(text.c_str(), &end, 10);
    if (colon == std::string::npos || end != text.c_str() + colon || frame < 1 || colon + 1 >= text.size()) {
        error = "--screenshot " + text + ": expected FRAME:PATH.png with FRAME 1 or more";
        return false;
    }
    out = {frame, text.substr(colon + 1)};
    return true;
}

// Finds out now, not after the run, that a screenshot cannot be saved.
bool CanWrite(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    bool existed = fs::exists(path, ec);
    FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        error = "--screenshot: cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::fclose(f);
    if (!existed) fs::remove(path, ec);
    return true;
}

// Steps of main. One that returns false has said why; the run then ends with status 1.

// A bad script stops the run before its first frame.
bool OpenInput(const Options& options, std::optional<engine::InputScript>& script,
               std::unique_ptr<engine::InputRecorder>& recorder) {
    if (!options.script.empty()) {
        try {
            script = engine::InputScript::Load(options.script);
        } catch (const engine::DataError& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            return false;
        }
    }
    if (!options.record.empty()) {
        std::string error;
        recorder = engine::InputRecorder::Open(options.record, error);
        if (!recorder) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

bool FindAssets(const std::string& assetsFlag) {
    engine::AssetFolder::Places places{assetsFlag, engine::AssetFolder::ExecutableFolder(), ZAN_INSTALLED_ASSETS};
    std::optional<std::filesystem::path> assets = engine::AssetFolder::Find(places);
    if (!assets) {
        engine::Log::Error("no assets folder found (looked in {}); pass --assets DIR",
                           engine::AssetFolder::Describe(places));
        return false;
    }
    engine::Resources::SetRoot(*assets);
    engine::Log::Info("assets: {}", assets->string());
    return true;
}

void InstallHost([[maybe_unused]] const std::filesystem::path& dataDir) {
#if defined(__ANDROID__)
    // Back reaches the game as its back key (pause, menus) instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    engine::Host::SetCurrent(engine::JniHost::FromSdl());
#else
    // The local leaderboard lives beside the saved progress.
    engine::Host::SetCurrent(std::make_unique<engine::DesktopHost>(engine::DesktopHost::Options{
        dataDir.empty() ? std::filesystem::path() : dataDir / "leaderboard.db",
        zantrope::PlexaCallAndroid::ObjectName, zantrope::PlexaCallAndroid::LeaderboardCallback, {}}));
#endif
}

void SetLanguage(const std::string& langFlag) {
    if (langFlag.empty()) return;
    std::optional<engine::SystemLanguage> language = engine::LanguageFromName(langFlag);
    if (!language) {
        engine::Log::Warning("unknown language \"{}\" for --lang; using English", langFlag);
        language = engine::SystemLanguage::English;
    }
    engine::SetSystemLanguageOverride(language);
    // Above the language the player picked in the settings, for this run only.
    zantrope::Localisation::SetRunLanguage(language);
}

// The seed of every draw (--seed, or the clock's), and where the sounds go.
uint64_t SeedAndSound(const Options& options) {
    uint64_t seed = options.seed >= 0
                        ? static_cast<uint64_t>(options.seed)
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::Seed(seed);

    engine::AudioMix::Load(engine::Prefs::Current());
    // Headless runs record their sounds; a window records them only until its first frame is
    // shown (OpenSoundAfterFirstFrame; in a browser the page opens the device after the first
    // frame, web/index.html), and from then on when it finds no device.
    engine::Audio::UseRecording();
    return seed;
}

// Opens the sound device as the second frame begins: the driver and the mixer library would
// hold up the first picture, and the music playing carries over to the device.
class OpenSoundAfterFirstFrame : public engine::WorldSystem {
public:
    int Order() const override { return engine::SystemOrder::HostMessages; }
    void BeginFrame() override {
        if (++frames == 2) engine::Audio::UseDeviceOrRecording();
    }

private:
    int frames = 0;
};

// The run's own figures in `base`, the log's counts and memory, and what the game set.
bool WriteReport(const std::string& file, nlohmann::json base) {
    base["errors"] = engine::Log::Count(engine::LogLevel::Error);
    base["warnings"] = engine::Log::Count(engine::LogLevel::Warning);
    engine::RunReport::Set("peakMemoryMB", std::round(engine::ProcessMemory::PeakResidentMB() * 10) / 10);
    std::string error;
    if (!engine::RunReport::Write(file, base, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return false;
    }
    return true;
}

// A whole number from 0 to LLONG_MAX, refused (not clamped) when it does not fit.
CLI::Validator WholeNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            long long value = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec != std::errc() || end != text.data() + text.size() || value < 0)
                return "\"" + text + "\" is not a whole number from 0 to " + std::to_string(LLONG_MAX);
            return {};
        },
        "WHOLE NUMBER");
}

// An empty name would quietly mean the default (the user's real data folder, the system's language).
CLI::Validator NonEmpty(const char* what, const char* name) {
    return CLI::Validator([what](std::string& text) -> std::string { return text.empty() ? what : ""; },
                          name);
}
const CLI::Validator kNonEmpty = NonEmpty("needs a folder name", "DIR");

// "540x960": two whole numbers from 1 to 8192, refused (not wrapped) when they do not fit.
bool ParseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto whole = [](const char* from, const char* to, int& out) {
        auto [end, ec] = std::from_chars(from, to, out);
        return ec == std::errc() && end == to && from != to && out >= 1 && out <= 8192;
    };
    return whole(text.data(), text.data() + x, width) &&
           whole(text.data() + x + 1, text.data() + text.size(), height);
}

// --export-saves / --import-saves: the saves file's job instead of a run. Also sets where the
// settings panel's buttons keep the file: beside isolated saves, else where a player looks.
std::optional<int> CarrySaves(const Options& options, const std::filesystem::path& dataDir) {
    zantrope::SavesFile::SetPlace(options.dataDir.empty() ? zantrope::SavesFile::HomePlace()
                                                          : dataDir / zantrope::SavesFile::FileName);
    std::string error;
    if (!options.exportSaves.empty()) {
        if (!zantrope::SavesFile::Export(engine::Prefs::Current(), options.exportSaves, error)) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 1;
        }
        std::printf("zantrope: saves exported to %s\n", options.exportSaves.c_str());
        return 0;
    }
    if (!options.importSaves.empty()) {
        auto imported = zantrope::SavesFile::Import(
            engine::Prefs::Current(), options.importSaves,
            dataDir.empty() ? std::filesystem::path() : dataDir / zantrope::SavesFile::BackupName, error);
        if (!imported) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 1;
        }
        std::printf("zantrope: %d saved values and %d board scores imported from %s (%d unknown left out)\n",
                    imported->taken, imported->scores, options.importSaves.c_str(), imported->skipped);
        return 0;
    }
    return std::nullopt;
}

}  // namespace

static int RunGame(int argc, char** argv);

// Anything the run did not handle itself ends it with one line and status 1, not an abort.
int main(int argc, char** argv) {
    try {
        return RunGame(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "error: out of memory\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "error: the run stopped on an unknown failure\n");
    }
    return 1;
}

static int RunGame(int argc, char** argv) {
    Options options;
    CLI::App cli{"Zantrope: shoot the bottles on the turning wheel."};
    cli.add_flag("--headless", options.headless, "Run without a window or sound device");
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(WholeNumber());
    cli.add_option("--seed", options.seed, "Seed of every random draw, for repeatable runs")
        ->check(WholeNumber());
    cli.add_option("--data-dir", options.dataDir, "Folder for saved progress and the log (isolated saves)")
        ->check(kNonEmpty);
    cli.add_option("--assets", options.assets, "The assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--lang", options.lang,
                   "Language of the game's words (English, French, ChineseSimplified, ...)")
        ->check(NonEmpty("needs a language name", "NAME"));
    CLI::Option* sceneOption =
        cli.add_option("--scene", options.scene, "Start in this scene instead of \"Main\"");
    CLI::Option* challenge =
        cli.add_option("--challenge", options.challenge, "Start on row N (from 1) of the challenge catalogue")
            ->excludes(sceneOption);
    cli.add_option("--report", options.report, "Write one JSON object of the run's figures here at exit");
    cli.add_option("--screenshot", options.screenshots,
                   "Save frame FRAME as a PNG: FRAME:PATH.png (repeatable)");
    cli.add_option("--size", options.size, "Picture size WxH of headless screenshots (default 540x960)");
    cli.add_option("--script", options.script,
                   "Play timed taps, drags and keys from FILE (docs/input-script.md)");
    cli.add_option("--record", options.record, "Write this session's input to FILE, in the --script format");
    CLI::Option* autoplay = cli.add_flag("--autoplay", options.autoplay,
                                         "Let the built-in player play, through taps like a finger's");
    cli.add_option("--autoplay-skill", options.autoplaySkill,
                   "How well it plays, 0 to 1 (lower misses on purpose; default a strong player)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                double v = 0;
                auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), v);
                if (ec != std::errc() || end != text.data() + text.size() || !(v >= 0 && v <= 1))
                    return "\"" + text + "\" is not a number from 0 to 1";
                return {};
            },
            "0..1"))
        ->needs(autoplay);
    cli.add_option("--autoplay-goal", options.autoplayGoal,
                   "What it plays for: classic (the endless run, default) or challenge (unlock the challenges, "
                   "then play through them)")
        ->check(CLI::IsMember({"classic", "challenge"}))
        ->needs(autoplay);
    cli.add_flag("--dev", options.dev, "Show the HUD's developer controls (level jump, cheat, test gun)");
    cli.add_option("--date", options.date,
                   "Play as if today were this UTC day: YYYY-MM-DD (daily run, streak)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return zantrope::CalendarDay::Parse(text) ? "" : "\"" + text + "\" is not a day YYYY-MM-DD";
            },
            "YYYY-MM-DD"));
    CLI::Option* exportSaves = cli.add_option("--export-saves", options.exportSaves,
                                              "Write the saved progress and settings to FILE, then exit")
                                   ->check(NonEmpty("needs a file name", "FILE"));
    cli.add_option("--import-saves", options.importSaves,
                   "Take the saved progress and settings of FILE (checked whole first), then exit")
        ->check(CLI::ExistingFile)
        ->excludes(exportSaves);
    cli.add_flag("--watch-best-run", options.watchBestRun,
                 "Play the kept best classic run back at once, as the leaderboard's button does")
        ->excludes(sceneOption)
        ->excludes(challenge);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is a success; every refused command line is status 1.
        return cli.exit(e) == 0 ? 0 : 1;
    }
    zantrope::GameOption::SetDeveloperSwitch(options.dev);
    if (!options.date.empty()) zantrope::DailyChallenge::PinDate(zantrope::CalendarDay::Parse(options.date));

    int shotWidth = 0, shotHeight = 0;
    {
        if (!ParseSize(options.size, shotWidth, shotHeight)) {
            std::fprintf(stderr, "error: --size %s: expected WxH, for example 540x960\n",
                         options.size.c_str());
            return 1;
        }
    }
    std::vector<Screenshot> screenshots;
    for (auto& text : options.screenshots) {
        Screenshot shot;
        std::string error;
        if (!ParseScreenshot(text, shot, error) || !CanWrite(shot.path, error)) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 1;
        }
        // A headless run ends on its own; a shot after its end would never be taken.
        if (options.headless && options.frames >= 0 && shot.frame > options.frames) {
            std::fprintf(stderr,
                         "error: --screenshot %s: frame %lld comes after the run's last frame (%lld)\n",
                         text.c_str(), shot.frame, options.frames);
            return 1;
        }
        screenshots.push_back(shot);
    }

    // Before the sound device starts: with no display its library's complaints would bury this line.
    // Carrying saves opens no window.
    const bool carrying = !options.exportSaves.empty() || !options.importSaves.empty();
    if (!options.headless && !carrying) {
        if (std::string why = engine::WindowBackend::NoDisplay(); !why.empty()) {
            std::fprintf(stderr, "error: %s\n", why.c_str());
            return 1;
        }
    }

    std::optional<engine::InputScript> script;
    std::unique_ptr<engine::InputRecorder> recorder;
    if (!OpenInput(options, script, recorder)) return 1;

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
        const std::string logFile = (dataDir / "zantrope.log").string();
        if (std::string problem = engine::Log::SetFile(logFile); !problem.empty())
            engine::Log::Error("cannot write the log file {} ({}); messages go to the console only", logFile,
                               problem);
        engine::Prefs::SetCurrent(engine::Prefs::OpenFile(dataDir / "prefs.db"));
#if !defined(__EMSCRIPTEN__)
        // A page keeps none: its saves go to IndexedDB whole, megabytes of rasters with every
        // flush, and come back whole before each start.
        engine::TextureCache::SetRasterFolder(dataDir / "cache" / "pictures");
#endif
    }
    if (dataDir.empty())
        std::printf("zantrope: no data folder: nothing is saved, the log goes to stderr only\n");
    else
        std::printf("zantrope: saves (prefs.db) and the log (zantrope.log) are in %s\n", dataDir.c_str());
    // The first line a player sees, even when stdout is a pipe and the log goes unbuffered to stderr.
    std::fflush(stdout);
    if (!FindAssets(options.assets)) return 1;
    std::optional<zantrope::Specailmodeconfig> challengeRow;
    if (challenge->count() > 0) {
        std::string error;
        challengeRow = zantrope::ChallengeRow(options.challenge, error);
        if (!challengeRow) {
            std::fprintf(stderr, "error: %s\n", error.c_str());
            return 1;
        }
        options.scene = "Challenge";
    }
    InstallHost(dataDir);
    // With the host: the desktop's board travels with the saves.
    if (std::optional<int> carried = CarrySaves(options, dataDir)) return *carried;
    SetLanguage(options.lang);
    uint64_t seed = SeedAndSound(options);

    long long frames = options.frames;
    long long lastShot = 0;
    for (auto& shot : screenshots) lastShot = std::max(lastShot, shot.frame);
    // A window runs until it is closed; a headless run stops by itself, after its last screenshot.
    if (frames < 0 && options.headless) frames = std::max(kDefaultHeadlessFrames, lastShot);

    std::string mode = "headless";
    auto started = std::chrono::steady_clock::now();
    {
        auto session = std::make_shared<Session>();
        engine::World& world = session->world;
        engine::Backend* backend = &session->headless;
        std::unique_ptr<engine::WindowBackend>& window = session->window;
        std::unique_ptr<engine::SoftwareTarget>& offscreen = session->offscreen;
        engine::RenderTarget* target = nullptr;
        std::string error;
        if (!options.headless) {
            window = engine::WindowBackend::Open("Zantrope", 540, 960, "Sprites/Icon", error);
            if (!window) {
                std::fprintf(stderr, "error: %s\n", error.c_str());
                return 1;
            }
            backend = window.get();
            target = window.get();
            mode = "window";
#if !defined(__EMSCRIPTEN__)
            world.AddSystem(std::make_unique<OpenSoundAfterFirstFrame>());
#endif
            // Where the player left it, on a display that is still there.
            engine::Prefs& prefs = engine::Prefs::Current();
            if (auto placement = engine::WindowPlacement::Load(prefs))
                window->Place(placement->ClampedTo(engine::WindowBackend::Displays()));
            window->SetVsync(engine::DisplaySettings::Vsync(prefs), engine::DisplaySettings::FrameCap(prefs));
        } else if (!screenshots.empty()) {
            offscreen = engine::SoftwareTarget::Create(shotWidth, shotHeight, error);
            if (!offscreen) {
                std::fprintf(stderr, "error: %s\n", error.c_str());
                return 1;
            }
            target = offscreen.get();
        }
        if (target) {
            for (auto& shot : screenshots) target->AddScreenshot(shot.frame, shot.path);
            engine::RenderSystem::Of(world).SetTarget(target);
        }
        auto& input =
            static_cast<engine::InputSystem&>(world.AddSystem(std::make_unique<engine::InputSystem>()));
        if (script) input.SetScript(std::move(*script));
        if (recorder) input.SetRecorder(std::move(recorder));
        // Screen points become world points through the main camera, shake included.
        input.SetScreenToWorld([](engine::Vec2 screen) {
            if (engine::Camera* camera = engine::Camera::main())
                return camera->ScreenToWorldPoint(screen).XY();
            return engine::InputSystem::ReferenceScreenToWorld(screen);
        });
        std::unique_ptr<engine::SdlInputTranslator>& translator = session->translator;
        if (window) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window->Window(), &w, &h);
            engine::WindowBackend* win = window.get();
            translator = std::make_unique<engine::SdlInputTranslator>(
                input, [win](engine::Vec2 p) { return win->WindowToReference(p); }, w, h);
            translator->EnableControllers();
            engine::SdlInputTranslator* sdlInput = translator.get();
            window->SetEventHandler([sdlInput](const SDL_Event& e) {
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    sdlInput->SetWindowSize(e.window.data1, e.window.data2);
                sdlInput->Translate(e);
            });
        }
        world.AddSystem(std::make_unique<engine::PhysicsSystem>());
        if (options.autoplay) {
            zantrope::AutoplayBot* bot = zantrope::AutoplayBot::Install(world, static_cast<float>(options.autoplaySkill));
            if (!bot) return 1;
            bot->SetGoal(std::make_unique<zantrope::AutoplayGoal>(*zantrope::AutoplayGoal::Parse(options.autoplayGoal)));
            // Classic runs keep the report they always had.
            if (options.autoplayGoal != "classic") engine::RunReport::Set("botGoal", options.autoplayGoal);
        }
        if (!options.report.empty()) world.AddSystem(std::make_unique<engine::MemorySampler>());
        Kestrix::StaticSaveAttribute::Startup();
        if (!zantrope::Boot(options.scene)) {
            engine::Log::Error("the game could not start; see the messages above");
            return 1;
        }
        if (options.watchBestRun) {
            std::string why;
            if (!zantrope::BestRun::instance || !zantrope::BestRun::instance->Watch(why)) {
                std::fprintf(stderr, "error: --watch-best-run: %s\n",
                             why.empty() ? "no best run keeper" : why.c_str());
                return 1;
            }
        }
        // The scene's objects start on the first frame, when the pick is in place.
        if (challengeRow && zantrope::GameInstance::instance)
            zantrope::GameInstance::instance->ChallengeType = challengeRow;
        // The run's end: in a browser window it comes from the page's frame clock after main has
        // returned, so it owns the session and copies what it reports.
        auto end = [session = std::move(session), target, recorded = &input, mode, seed, started,
                    report = options.report](long long ran) mutable {
            engine::World& world = session->world;
            if (session->window) session->window->Placement().Save(engine::Prefs::Current());
            std::string scene = world.ActiveScene().Name();
            bool shotFailed = target && target->Failed(), recordFailed = false;
            if (engine::InputRecorder* r = recorded->Recorder()) {
                r->Flush();
                recordFailed = r->Failed();
            }
            engine::RenderSystem::Of(world).SetTarget(nullptr);
            // The clock ends with the world.
            double gameSeconds = engine::Time::time;
            int frameRate = engine::Time::TargetFrameRate();
            session.reset();
            double realSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::printf(
                "zantrope: %s run of %lld frames (%.2f s of game time at %d fps), seed %llu, scene \"%s\"\n",
                mode.c_str(), ran, gameSeconds, frameRate,
                static_cast<unsigned long long>(seed), scene.c_str());
            int exitCode = shotFailed || recordFailed ? 1 : 0;
            if (!report.empty()) {
                if (!WriteReport(report, {{"frames", ran},
                                          {"seconds", gameSeconds},
                                          {"realSeconds", realSeconds},
                                          {"seed", seed},
                                          {"scene", scene},
                                          {"mode", mode}}))
                    exitCode = 1;
            }
            return exitCode;
        };
        return engine::App::RunThen(world, *backend, frames, std::move(end)).value_or(0);
    }
}
