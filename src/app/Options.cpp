/*
 * Turns the command line into an Options and then sets the developer and date switches from it.
 * Each option is bound to its field, so one left off the line keeps the field's default.
 * Validators see the raw text and answer with an error message, or with an empty string to accept.
 * Rules between options need the option's pointer, which is why a few are kept in variables.
 */
#include "app/Options.h"

#include "engine/core/FromChars.h"
#include "game/state/DailyChallenge.h"
#include "game/state/GameOption.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>

namespace app {
namespace {

// A whole number from 0 to LLONG_MAX, refused (not clamped) when it does not fit.
CLI::Validator WholeNumber() {
    // from_chars stops at the first character it cannot use, so "12abc" fails the end test, and a
    // number too large for long long sets ec. "-1" parses but is refused by sign, which keeps -1
    // free as the mark of an option not given.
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
    // Only the pointer `what` is captured, so it must outlive the parser; the callers pass string
    // literals.
    return CLI::Validator([what](std::string& text) -> std::string { return text.empty() ? what : ""; },
                          name);
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Zantrope: shoot the bottles on the turning wheel."};
    cli.add_flag("--headless", options.headless, "Run without a window or sound device");
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(WholeNumber());
    cli.add_option("--seed", options.seed, "Seed of every random draw, for repeatable runs")
        ->check(WholeNumber());
    // Only an empty name is refused here; the folder is not required to exist, unlike the one for
    // --assets.
    cli.add_option("--data-dir", options.dataDir, "Folder for saved progress and the log (isolated saves)")
        ->check(NonEmpty("needs a folder name", "DIR"));
    cli.add_option("--assets", options.assets, "The assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--lang", options.lang,
                   "Language of the game's words (English, French, ChineseSimplified, ...)")
        ->check(NonEmpty("needs a language name", "NAME"));
    CLI::Option* sceneOption =
        cli.add_option("--scene", options.scene, "Start in this scene instead of \"Main\"");
    // Both options choose where the run starts, so they cannot stand together; CLI11 applies an
    // exclusion in both directions, so naming it once is enough.
    CLI::Option* challenge =
        cli.add_option("--challenge", options.challenge, "Start on row N (from 1) of the challenge catalogue")
            ->excludes(sceneOption);
    cli.add_option("--report", options.report, "Write one JSON object of the run's figures here at exit");
    // The texts are stored unparsed; PlanShots splits and checks them, as it does --size.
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
                // Written as a negated range so that a NaN, for which both comparisons are false,
                // is refused too. The default of -1 lies outside the range and so cannot be typed.
                if (ec != std::errc() || end != text.data() + text.size() || !(v >= 0 && v <= 1))
                    return "\"" + text + "\" is not a number from 0 to 1";
                return {};
            },
            "0..1"))
        ->needs(autoplay);
    cli.add_option(
           "--autoplay-goal", options.autoplayGoal,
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
    // Kept for the exclusion below: Options::Carrying is true for either job, and one run does
    // just one of them.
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
        // Throws for --help as well as for a refused line, so the switches below are set only
        // after an accepted one.
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is a success; every refused command line is status 1.
        return cli.exit(e) == 0 ? 0 : 1;
    }
    // Asked of the parser because the value alone cannot tell: "--challenge 0" leaves the same 0
    // as no option at all.
    options.challengeGiven = challenge->count() > 0;
    zantrope::GameOption::SetDeveloperSwitch(options.dev);
    // A date that is not empty has already passed this same Parse in its validator.
    if (!options.date.empty()) zantrope::DailyChallenge::PinDate(zantrope::CalendarDay::Parse(options.date));
    return std::nullopt;
}

}  // namespace app
