/*
 * Measures how hard the levels are by letting the game play itself. RunBots starts one headless
 * game per skill and seed and reads the JSON report each leaves; Summarise folds those reports
 * into figures per skill and per level; CheckTargets, MarkdownReport and SvgPlot turn the figures
 * into verdicts, a document and a chart, and ReplaceBetween puts new text between two markers of
 * an existing one. Two marks run through the figures: a negative time means no clear, and a first
 * game over at level 0 means none happened.
 */
#include "levels/Difficulty.h"

#include "engine/data/DataError.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

extern char** environ;

namespace zantrope::levels {
namespace {

// Takes a copy because it sorts. An empty list gives -1, the mark for no figure; an even count
// averages the middle pair, so 4, 6, 9, 20 gives 7.5.
double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Seconds(double s) {
    return s < 0 ? "–" : fmt::format("{:.1f}", s);
}

// This one decimal also goes into the game's arguments and the file names, so the skills of one
// batch must differ in it: 0.61 and 0.64 would both become 0.6.
std::string SkillName(float skill) {
    return fmt::format("{:.1f}", skill);
}

}  // namespace

// Skills come out in the order they first appear in the runs. gathered runs parallel to out, one
// entry for each skill, and holds the clear times until the second pass takes the medians.
std::vector<SkillFigures> Summarise(const std::vector<DifficultyRun>& runs) {
    std::vector<SkillFigures> out;
    struct Gathered {
        std::map<int, std::vector<double>> clears;
        std::vector<double> allClears;
    };
    std::vector<Gathered> gathered;
    for (const DifficultyRun& run : runs) {
        auto it = std::find_if(out.begin(), out.end(), [&](const SkillFigures& f) { return f.skill == run.skill; });
        if (it == out.end()) {
            out.push_back(SkillFigures{});
            out.back().skill = run.skill;
            gathered.emplace_back();
            it = out.end() - 1;
        }
        SkillFigures& s = *it;
        Gathered& g = gathered[static_cast<size_t>(it - out.begin())];
        s.runs += 1;
        int firstLoss = 0;
        // value() with a default lets a report without this list count as one with no game over;
        // it still throws if the report is not a JSON object.
        for (const auto& r : run.report.value("runs", nlohmann::json::array()))
            if (r.value("ended", "") == "gameOver") {
                firstLoss = r.value("level", 0);
                break;
            }
        s.firstGameOver.push_back(firstLoss);
        for (const auto& l : run.report.value("botLevels", nlohmann::json::array())) {
            const int level = l.value("level", 0);
            LevelFigures& f = s.levels[level];
            // Counts entries, not games: a level listed twice in one report counts twice. Waits
            // and banked bullets are taken from levels that were not cleared as well, clear times
            // only from cleared ones.
            f.runs += 1;
            f.longestWait = std::max(f.longestWait, l.value("longestWait", 0.0));
            f.mostBanked = std::max(f.mostBanked, l.value("banked", 0));
            s.mostBanked = std::max(s.mostBanked, f.mostBanked);
            s.furthestLevel = std::max(s.furthestLevel, level);
            if (l.value("cleared", false)) {
                const double seconds = l.value("seconds", 0.0);
                g.clears[level].push_back(seconds);
                g.allClears.push_back(seconds);
                s.slowestClearSeconds = std::max(s.slowestClearSeconds, seconds);
            }
        }
    }
    for (size_t i = 0; i < out.size(); ++i) {
        SkillFigures& s = out[i];
        for (auto& [level, seconds] : gathered[i].clears) s.levels[level].medianSeconds = Median(seconds);
        s.medianClearSeconds = Median(gathered[i].allClears);
        // A run that never lost counts as lost beyond every level.
        std::vector<double> losses;
        // Infinity sorts behind every level. First losses at 5, 12 and never give 12; 5, never and
        // never give infinity, stored as 0. With two runs, 8 and never also average to infinity.
        for (int l : s.firstGameOver) losses.push_back(l > 0 ? l : std::numeric_limits<double>::infinity());
        const double m = Median(losses);
        s.medianFirstGameOver = std::isinf(m) ? 0 : m;
    }
    return out;
}

// Writes one line for each target that applies and sets allMet to false if one is missed. Skills
// other than about 0.9, 0.6 and 0.3 have no targets and add no line, so a list without those three
// leaves allMet true.
std::vector<std::string> CheckTargets(const std::vector<SkillFigures>& skills, bool& allMet) {
    std::vector<std::string> lines;
    allMet = true;
    auto line = [&](bool met, std::string what) {
        allMet = allMet && met;
        lines.push_back(fmt::format("{} {}", met ? "ok    " : "MISSED", what));
    };
    for (const SkillFigures& s : skills) {
        const std::string k = SkillName(s.skill);
        if (std::abs(s.skill - 0.9f) < 0.01f) {
            // No clear at all gives a median of -1, which must fail rather than pass as a quick
            // one.
            line(s.medianClearSeconds >= 0 && s.medianClearSeconds <= 12,
                 fmt::format("skill {}: median clear of a normal level {} s (at most 12)", k,
                             Seconds(s.medianClearSeconds)));
            line(s.slowestClearSeconds <= 30,
                 fmt::format("skill {}: slowest clear {} s (at most 30)", k, Seconds(s.slowestClearSeconds)));
            line(s.mostBanked <= 30, fmt::format("skill {}: most bullets banked {} (at most 30)", k, s.mostBanked));
        } else if (std::abs(s.skill - 0.6f) < 0.01f) {
            const double m = s.medianFirstGameOver;
            // A median of 0 means that at least half the runs never lost; it falls below 10 and
            // misses the target.
            line(m >= 10 && m <= 30, fmt::format("skill {}: median first game over at level {} (10 to 30)", k,
                                                 m > 0 ? fmt::format("{:g}", m) : "none"));
        } else if (std::abs(s.skill - 0.3f) < 0.01f) {
            // 0 is a run that never lost, so l < 6 alone would accept it.
            const bool early = std::all_of(s.firstGameOver.begin(), s.firstGameOver.end(),
                                           [](int l) { return l > 0 && l < 6; });
            std::string levels;
            for (int l : s.firstGameOver) levels += (levels.empty() ? "" : ", ") + (l > 0 ? std::to_string(l) : "none");
            line(early, fmt::format("skill {}: first game over at levels {} (each before 6)", k, levels));
        }
    }
    return lines;
}

std::string MarkdownReport(const std::vector<SkillFigures>& skills, int lastLevel, const std::string& how) {
    std::ostringstream md;
    md << how << "\n\n";
    md << "| skill | runs | first game over (median; each run) | median clear s | slowest clear s | most banked "
          "| furthest level |\n|---|---|---|---|---|---|---|\n";
    for (const SkillFigures& s : skills) {
        std::string each;
        for (int l : s.firstGameOver) each += (each.empty() ? "" : ", ") + (l > 0 ? std::to_string(l) : "–");
        md << fmt::format("| {} | {} | {} ({}) | {} | {} | {} | {} |\n", SkillName(s.skill), s.runs,
                          s.medianFirstGameOver > 0 ? fmt::format("{:g}", s.medianFirstGameOver) : "none", each,
                          Seconds(s.medianClearSeconds), Seconds(s.slowestClearSeconds), s.mostBanked,
                          s.furthestLevel);
    }
    bool met = false;
    md << "\nTargets:\n\n";
    for (const std::string& l : CheckTargets(skills, met)) md << "- `" << l << "`\n";
    md << "\nLevel by level (median seconds to clear; longest wait between reachable shots in any run; most "
          "bullets left at the end in any run):\n\n| level |";
    for (const SkillFigures& s : skills) {
        const std::string k = SkillName(s.skill);
        md << fmt::format(" {0} clear s | {0} wait s | {0} banked |", k);
    }
    md << "\n|---|";
    // Three columns a skill, as in the header above and the rows below; all three places must
    // change together.
    for (size_t i = 0; i < skills.size(); ++i) md << "---|---|---|";
    md << "\n";
    for (int level = 1; level <= lastLevel; ++level) {
        // A level that no skill reached gets no row, but a level missing for one skill becomes
        // three empty cells, to keep the later skills in their columns.
        bool any = false;
        std::string row = fmt::format("| {} |", level);
        for (const SkillFigures& s : skills) {
            auto it = s.levels.find(level);
            if (it == s.levels.end()) {
                row += " | | |";
                continue;
            }
            any = true;
            row += fmt::format(" {} | {} | {} |", Seconds(it->second.medianSeconds), Seconds(it->second.longestWait),
                               it->second.mostBanked);
        }
        if (any) md << row << "\n";
    }
    return md.str();
}

std::string SvgPlot(const std::vector<SkillFigures>& skills, int lastLevel) {
    // Two panels over the same levels: seconds to clear, then bullets banked.
    const int width = 900, panel = 260, top = 40, gap = 70, left = 60, right = 20;
    const int height = top + 2 * panel + gap + 50;
    const double plotW = width - left - right;
    const char* colours[] = {"#FF3B3B", "#F5A623", "#3FCF6E", "#3FA9F5"};
    // Level 1 sits on the left edge and lastLevel on the right: with 41 levels, level 21 lands at
    // 60 + 820 * 20 / 40 = 470. The max keeps a single level from dividing by zero.
    auto x = [&](int level) { return left + plotW * (level - 1) / std::max(1, lastLevel - 1); };
    std::ostringstream svg;
    svg << fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" "
                       "viewBox=\"0 0 {} {}\" font-family=\"sans-serif\" font-size=\"13\">\n",
                       width, height, width, height);
    svg << fmt::format("<rect width=\"{}\" height=\"{}\" fill=\"#FFFFFF\"/>\n", width, height);
    struct Panel {
        const char* title;
        double maxValue, target;
        bool seconds;
    };
    // Starting at 30 keeps both dashed target lines, 12 and 30, inside their panels even when the
    // figures are small; larger figures raise the scale to the next ten, 34.2 to 40.
    double maxSeconds = 30, maxBanked = 30;
    for (const SkillFigures& s : skills)
        for (const auto& [level, f] : s.levels) {
            if (level > lastLevel) continue;
            maxSeconds = std::max(maxSeconds, f.medianSeconds);
            maxBanked = std::max(maxBanked, static_cast<double>(f.mostBanked));
        }
    const Panel panels[] = {{"median seconds to clear a level", std::ceil(maxSeconds / 10) * 10, 12, true},
                            {"most bullets banked at a level's end", std::ceil(maxBanked / 10) * 10, 30, false}};
    for (int p = 0; p < 2; ++p) {
        const Panel& pn = panels[p];
        const int y0 = top + p * (panel + gap);
        // SVG counts y downwards, so 0 lies on the bottom edge, y0 + 260; on a scale of 30 the
        // value 12 comes 104 above it.
        auto y = [&](double v) { return y0 + panel - panel * v / pn.maxValue; };
        svg << fmt::format("<text x=\"{}\" y=\"{}\" font-weight=\"bold\">{}</text>\n", left, y0 - 12, pn.title);
        svg << fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"none\" stroke=\"#5A6270\"/>\n",
                           left, y0, plotW, panel);
        for (double v = 0; v <= pn.maxValue + 1e-9; v += pn.maxValue / 5)
            svg << fmt::format("<text x=\"{}\" y=\"{:.1f}\" text-anchor=\"end\">{:g}</text>\n", left - 6, y(v) + 4, v);
        svg << fmt::format("<line x1=\"{}\" x2=\"{}\" y1=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"#1B1F3B\" "
                           "stroke-dasharray=\"6 4\"/>\n",
                           left, left + plotW, y(pn.target), y(pn.target));
        // About ten labels: 50 levels give a step of 5, and fewer than 10 a step of 1, since the
        // division yields 0.
        for (int level = 1; level <= lastLevel; level += std::max(1, lastLevel / 10))
            svg << fmt::format("<text x=\"{:.1f}\" y=\"{}\" text-anchor=\"middle\">{}</text>\n", x(level),
                               y0 + panel + 16, level);
        for (size_t i = 0; i < skills.size(); ++i) {
            std::string points;
            for (const auto& [level, f] : skills[i].levels) {
                if (level > lastLevel) continue;
                const double v = pn.seconds ? f.medianSeconds : f.mostBanked;
                // Without a clear there is no point, and the line runs straight on to the next
                // level that has one.
                if (v < 0) continue;
                points += fmt::format("{:.1f},{:.1f} ", x(level), y(std::min(v, pn.maxValue)));
            }
            svg << fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n",
                               colours[i % 4], points);
        }
    }
    const int legendY = height - 18;
    for (size_t i = 0; i < skills.size(); ++i)
        svg << fmt::format("<rect x=\"{}\" y=\"{}\" width=\"14\" height=\"4\" fill=\"{}\"/><text x=\"{}\" y=\"{}\">"
                           "skill {}</text>\n",
                           left + 120 * static_cast<int>(i), legendY - 4, colours[i % 4],
                           left + 20 + 120 * static_cast<int>(i), legendY, SkillName(skills[i].skill));
    svg << fmt::format("<text x=\"{}\" y=\"{}\">level; dashed: target</text>\n", left + 120 * skills.size(),
                       legendY);
    svg << "</svg>\n";
    return svg.str();
}

// Keeps both markers and swaps only what lies between them, so it can be run again on its own
// result. The end marker is sought from begin onwards. body has to end in a newline, or the end
// marker no longer starts its own line.
std::string ReplaceBetween(const std::string& text, const std::string& begin, const std::string& end,
                           const std::string& body, const std::string& fileName) {
    const size_t from = text.find(begin);
    const size_t to = from == std::string::npos ? from : text.find(end, from);
    if (from == std::string::npos || to == std::string::npos)
        throw engine::DataError(fmt::format("{}: the lines \"{}\" and \"{}\" that hold the report are missing",
                                            fileName, begin, end));
    return text.substr(0, from + begin.size()) + "\n" + body + text.substr(to);
}

// Runs every skill with seeds firstSeed to firstSeed + seeds - 1, at most jobs at a time. The
// result is in that order, whichever game ends first. Throws DataError when a game fails or leaves
// no readable report.
std::vector<DifficultyRun> RunBots(const std::filesystem::path& game, const std::vector<float>& skills, int seeds,
                                   int firstSeed, long long frames, int jobs, const std::filesystem::path& scratch) {
    struct Job {
        DifficultyRun run;
        std::filesystem::path report;
        pid_t pid = 0;
    };
    std::vector<Job> all;
    for (float skill : skills)
        for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
            Job j;
            j.run.skill = skill;
            j.run.seed = seed;
            j.report = scratch / fmt::format("skill{}-seed{}.json", SkillName(skill), seed);
            all.push_back(std::move(j));
        }
    std::filesystem::create_directories(scratch);
    size_t next = 0, running = 0;
    std::map<pid_t, size_t> byPid;
    auto start = [&](Job& j) {
        const std::filesystem::path data = scratch / fmt::format("data-{}-{}", SkillName(j.run.skill), j.run.seed);
        // Each run has its own data folder, removed first, so that data from an earlier batch or a
        // parallel game can't change what the bot meets.
        std::filesystem::remove_all(data);
        // Arguments go to the game as they are; no shell reads them.
        std::vector<std::string> args = {game.string(),
                                         "--headless",
                                         "--autoplay",
                                         "--autoplay-skill",
                                         SkillName(j.run.skill),
                                         "--seed",
                                         std::to_string(j.run.seed),
                                         "--frames",
                                         std::to_string(frames),
                                         "--data-dir",
                                         data.string(),
                                         "--report",
                                         j.report.string()};
        // argv points into the strings of args, which must stay unchanged until the spawn;
        // posix_spawn needs the closing null pointer.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        const int failed = posix_spawn(&j.pid, argv[0], &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (failed) throw engine::DataError(fmt::format("{}: cannot start: {}", game.string(), std::strerror(failed)));
    };
    std::string failure;  // the first; the runs already going are waited for
    while (next < all.size() || running > 0) {
        // After a failure nothing new starts, and the outer loop only drains what is running. A
        // jobs value below 1 counts as 1, as otherwise no game would ever start.
        while (failure.empty() && running < static_cast<size_t>(std::max(1, jobs)) && next < all.size()) {
            start(all[next]);
            byPid[all[next].pid] = next;
            ++next;
            ++running;
        }
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0) break;
        auto it = byPid.find(done);
        if (it == byPid.end()) continue;
        // Counted down before the checks that skip the rest, since the outer loop ends only when
        // this reaches 0.
        --running;
        Job& j = all[it->second];
        if (!failure.empty()) continue;
        // A game killed by a signal counts as failed too. The message shows the raw wait status,
        // where exit code 1 reads as 256 on Linux.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            failure = fmt::format("{} at skill {} seed {} failed (status {})", game.string(), SkillName(j.run.skill),
                                  j.run.seed, status);
            continue;
        }
        std::ifstream in(j.report);
        // With exceptions off, bad JSON comes back as a discarded value, which the next check
        // turns into the same failure as a missing file.
        if (in) j.run.report = nlohmann::json::parse(in, nullptr, false);
        if (!in || j.run.report.is_discarded()) {
            failure = fmt::format("{}: no readable report", j.report.string());
            continue;
        }
        std::fprintf(stderr, "skill %s seed %d: level %d, %d game overs\n", SkillName(j.run.skill).c_str(),
                     j.run.seed, j.run.report.value("level", 0), j.run.report.value("gameOvers", 0));
    }
    if (!failure.empty()) throw engine::DataError(failure);
    std::vector<DifficultyRun> out;
    for (Job& j : all) out.push_back(std::move(j.run));
    return out;
}

}  // namespace zantrope::levels
