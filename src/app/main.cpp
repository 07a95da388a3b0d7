// Desktop entry point: the run's steps in order (app/*.h), each of which says why when it
// stops the run.
#include "app/Input.h"
#include "app/Options.h"
#include "app/Output.h"
#include "app/Report.h"
#include "app/Run.h"
#include "app/Stores.h"
#if defined(__ANDROID__)
#include <SDL.h>
#include <SDL_main.h>  // SDL's activity calls SDL_main
#endif

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>

namespace {

int RunGame(int argc, char** argv) {
    app::Options options;
    if (std::optional<int> status = app::ParseOptions(argc, argv, options)) return *status;
    app::Shots shots;
    if (!app::PlanShots(options, shots)) return 1;
    // Carrying saves opens no window.
    if (!options.headless && !options.Carrying() && !app::HaveDisplay()) return 1;
    app::InputFiles input;
    if (!app::OpenInput(options, input)) return 1;
    std::filesystem::path dataDir;
    if (!app::OpenStores(options, dataDir) || !app::FindAssets(options.assets)) return 1;
    std::optional<zantrope::Specailmodeconfig> challengeRow;
    if (!app::PickChallenge(options, challengeRow)) return 1;
    app::InstallHost(dataDir);
    // With the host: the desktop's board travels with the saves.
    if (std::optional<int> carried = app::CarrySaves(options, dataDir)) return *carried;
    app::SetLanguage(options.lang);

    const uint64_t seed = app::SeedAndSound(options);
    return app::Play(options, shots, input, challengeRow, seed,
                     [report = options.report](app::RunResult& result) {
                         app::PrintSummary(result);
                         int exitCode = result.shotFailed || result.recordFailed ? 1 : 0;
                         if (!report.empty() && !app::WriteReport(report, result)) exitCode = 1;
                         return exitCode;
                     });
}

}  // namespace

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
