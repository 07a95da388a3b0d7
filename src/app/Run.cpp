#include "app/Run.h"

#include "engine/app/App.h"
#include "engine/app/ProcessMemory.h"
#include "engine/app/RunReport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMix.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SystemLanguage.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/Prefs.h"
#include "game/bot/AutoplayBot.h"
#include "game/challenge/ChallengeRun.h"
#include "game/state/BestRun.h"
#include "game/state/Boot.h"
#include "game/state/GameInstance.h"
#include "game/state/Localisation.h"
#include "kestrix/other/attributes/StaticSaveAttribute.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>

namespace app {
namespace {

// A headless run without --frames stops on its own after a few seconds of game time.
constexpr long long kDefaultHeadlessFrames = 600;

// What a run's frames use. On the heap: in a browser the frames go on after main has handed
// them to the page's frame clock (engine::App::Run).
struct Session {
    engine::World world;
    engine::HeadlessBackend headless;
    Output output;
    std::unique_ptr<engine::SdlInputTranslator> translator;
};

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

}  // namespace

bool PickChallenge(Options& options, std::optional<zantrope::Specailmodeconfig>& row) {
    if (!options.challengeGiven) return true;
    std::string error;
    row = zantrope::ChallengeRow(options.challenge, error);
    if (!row) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return false;
    }
    options.scene = "Challenge";
    return true;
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

int Play(const Options& options, const Shots& shots, InputFiles& inputFiles,
         const std::optional<zantrope::Specailmodeconfig>& challengeRow, uint64_t seed,
         std::function<int(RunResult&)> end) {
    long long frames = options.frames;
    // A window runs until it is closed; a headless run stops by itself, after its last screenshot.
    if (frames < 0 && options.headless) frames = std::max(kDefaultHeadlessFrames, shots.Last());

    auto started = std::chrono::steady_clock::now();
    auto session = std::make_shared<Session>();
    engine::World& world = session->world;
    if (!OpenOutput(options, shots, session->output, world)) return 1;
    engine::WindowBackend* window = session->output.window.get();
    engine::Backend* backend = window ? static_cast<engine::Backend*>(window) : &session->headless;
#if !defined(__EMSCRIPTEN__)
    if (window) world.AddSystem(std::make_unique<OpenSoundAfterFirstFrame>());
#endif
    engine::InputSystem& input = StartInput(world, inputFiles, window, session->translator);
    world.AddSystem(std::make_unique<engine::PhysicsSystem>());
    if (options.autoplay) {
        zantrope::AutoplayBot* bot =
            zantrope::AutoplayBot::Install(world, static_cast<float>(options.autoplaySkill));
        if (!bot) return 1;
        bot->SetGoal(
            std::make_unique<zantrope::AutoplayGoal>(*zantrope::AutoplayGoal::Parse(options.autoplayGoal)));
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
    // In a browser window the end comes from the page's frame clock after main has returned, so
    // it owns the session and copies what it reports.
    RunResult result;
    result.seed = seed;
    if (window) result.mode = "window";
    auto finish = [session = std::move(session), &input, result, started,
                   end = std::move(end)](long long ran) mutable {
        engine::World& world = session->world;
        result.frames = ran;
        result.scene = world.ActiveScene().Name();
        // Taken while the world that ran them stands.
        result.gameSeconds = engine::Time::time;
        result.frameRate = engine::Time::TargetFrameRate();
        result.shotFailed = CloseOutput(session->output, world);
        result.recordFailed = CloseInput(input);
        session.reset();
        result.realSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return end(result);
    };
    return engine::App::RunThen(world, *backend, frames, std::move(finish)).value_or(0);
}

}  // namespace app
