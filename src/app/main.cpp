// Desktop entry point: command line, then the window or the headless loop.
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/state/Boot.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Options {
    bool headless = false;
    long long frames = -1;
    long long seed = -1;
    std::string dataDir;
    std::string assets;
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
    CLI11_PARSE(cli, argc, argv);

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
    if (!options.assets.empty()) engine::Resources::SetRoot(options.assets);
    if (dataDir.empty())
        std::printf("zantrope: no data folder: nothing is saved, the log goes to stderr only\n");
    else
        std::printf("zantrope: saves (prefs.db) and the log (zantrope.log) are in %s\n", dataDir.c_str());

    uint64_t seed = options.seed >= 0
                        ? static_cast<uint64_t>(options.seed)
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::Seed(seed);

    long long frames = options.frames;
    if (frames < 0) frames = kDefaultHeadlessFrames;

    long long ran = 0;
    std::string scene;
    {
        engine::World world;
        engine::HeadlessBackend backend;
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
    engine::Prefs::SetCurrent(nullptr);
    return 0;
}
