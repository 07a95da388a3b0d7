/*
 * Checks a full set of level tables and returns one text line for each broken rule, in the order
 * found. CheckTables hands a single Report to the checkers one after another; none of them stops
 * at a bad row, so one run can show faults in several tables. Each checker parses a row's text
 * cells through Report::Parse and then tests the content, skipping the tests whose cell did not
 * parse. The shared helpers take a Cell, which carries the place to name in the line. Some rules
 * cross tables: classic rows of type 2 and 3 read specialstables, and the catalogue must point at
 * existing challenge rows.
 */
#include "levels/LevelChecker.h"

#include "engine/data/DataError.h"
#include "game/arena/BonusLevelCells.h"
#include "game/arena/TargetCell.h"
#include "game/challenge/ChallengeCells.h"
#include "game/classic/GiftCells.h"
#include "game/arena/BottleKinds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace zantrope::levels {
namespace {

constexpr int RandomSlots = 12;  // the random-slot layout has twelve places
constexpr int EvenSlots = 12;    // more than this crowds an even layout

// Collects the lines for the whole run. An empty list is the only sign that the tables passed, so
// a checker that finds something wrong has to add a line here; nothing is signalled by return
// value or exception.
class Report {
public:
    void Add(std::string_view table, std::size_t row, std::string_view column, std::string_view what) {
        lines.push_back(fmt::format("{}/{}/{}: {}", table, row, column, what));
    }
    // For faults that belong to no single row, such as a table with too few rows.
    void AddTable(std::string_view table, std::string_view what) {
        lines.push_back(fmt::format("{}: {}", table, what));
    }

    // Runs a cell parser; a parse error becomes a line and an empty result.
    template <typename F>
    auto Parse(std::string_view table, std::size_t row, std::string_view column, F&& parse)
        -> std::optional<decltype(parse())> {
        try {
            // Only DataError is turned into a line; another exception type passes through and ends
            // the whole check. Callers must test the optional before using it, and that test is
            // how rules depending on an unreadable cell get skipped.
            return parse();
        } catch (const engine::DataError& e) {
            Add(table, row, column, e.what());
            return std::nullopt;
        }
    }

    std::vector<std::string> lines;
};

// One cell's place, for the many rules that report on it.
struct Cell {
    // Held by reference and by view, not copied, so a Cell must not outlive the report or the
    // table name. The checkers make them on the stack, right where they are used.
    Report& report;
    std::string_view table;
    std::size_t row;
    std::string_view column;
    void Fail(std::string_view what) const { report.Add(table, row, column, what); }
};

// ---- classic --------------------------------------------------------------------

// A random-slot group on a classic wheel; returns the hits it needs (counts are
// 0 to 99 once parsed; sums are taken wide all the same).
long long CheckClassicGroup(const Cell& cell, const TargetGroup& group, int index, std::string_view wheel) {
    long long hits = 0;
    for (const auto& [kind, count] : group.pairs) {
        // A count of 0 is a kind written but not used, so its number is not judged at all.
        if (count <= 0) continue;
        const BottleKind* k = ClassicKind(kind);
        if (!k) {
            cell.Fail(fmt::format("group {}: kind {} is not a classic bottle (1 to 7)", index, kind));
            continue;
        }
        // A kind that needs 2 hits with a count of 3 adds 6. Illegal kinds were skipped above, so
        // the sum covers legal bottles only and can be too low, never too high.
        hits += static_cast<long long>(k->hits) * count;
    }
    if (group.Total() > RandomSlots) {
        cell.Fail(fmt::format("group {}: {} bottles on the {} wheel; it has {} places", index, group.Total(),
                              wheel, RandomSlots));
    }
    return hits;
}

// The crazy layout spaces kinds 1 to 5 evenly: each must be written, no other kind may.
void CheckCrazyGroup(const Cell& cell, const TargetGroup& group, int index) {
    // Kinds missing from the text and kinds with a count of 0 are separate matters: this loop asks
    // only whether each is written. A group that lists all five with counts of 0 gets past it and
    // is caught by the Total test at the end.
    for (int kind = 1; kind <= 5; ++kind) {
        if (!group.Has(kind))
            cell.Fail(fmt::format("crazy group {}: kind {} is missing (kinds 1 to 5 must all be written)",
                                  index, kind));
    }
    for (const auto& [kind, count] : group.pairs) {
        if ((kind < 1 || kind > 5) && count != 0)
            cell.Fail(fmt::format("crazy group {}: kind {} (only kinds 1 to 5)", index, kind));
    }
    if (group.Total() <= 0) cell.Fail(fmt::format("crazy group {}: no bottles", index));
}

// On crazy targets group 0 is the big wheel and group 1 the small one, unlike the classic layout,
// where the small wheel's group lies two further on. Group 1 is looked at only when position is 2.
void CheckCrazyTarget(const Cell& cell, const TargetCell& target, int position) {
    if (target.groups.empty()) return;
    CheckCrazyGroup(cell, target.groups[0], 0);
    if (position == 2) {
        if (target.groups.size() < 2)
            cell.Fail("the small wheel is used but group 1 is missing");
        else
            CheckCrazyGroup(cell, target.groups[1], 1);
    }
}

void CheckThrowTarget(const Cell& cell, const TargetCell& target) {
    const TargetGroup& group = target.groups[0];
    if (group.CountOf(1) < 1) cell.Fail("throw group 0 needs kind 1 with a count of at least 1");
    for (const auto& [kind, count] : group.pairs) {
        if (kind != 1 && count != 0)
            cell.Fail(fmt::format("throw group 0: kind {} (only kind 1 is thrown)", kind));
    }
}

// Weights are relative, so they need not add up to 1: 2, 1, 1 is as good as 0.5, 0.25, 0.25. A
// negative weight is reported even if the sum stays positive, and the weights are numbered from 1
// in the message.
void CheckWeights(const Cell& cell, const float* weights, int n) {
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        if (weights[i] < 0) cell.Fail(fmt::format("weight {} is negative", i + 1));
        sum += weights[i];
    }
    if (sum <= 0) cell.Fail("the weights add up to nothing");
}

// A thrown bottle starts at x = ±7, y = 0 with a body of mass 1 under full
// gravity; the gun fires straight up the middle from y −7.3. A push that keeps
// the bottle from crossing the middle between just above the gun and the top
// of the view makes a throw nobody can hit.
constexpr double kThrowFromX = 7, kGravity = 9.81, kLowestHit = -5, kHighestHit = 9.5;

bool CheckThrowReach(const Cell& cell, double vx, double vy) {
    if (vx <= 0) {
        cell.Fail("a sideways push of 0 never brings the bottle to the middle");
        return false;
    }
    // Time to cover the 7 units to the middle, then the height at that moment. A push of (7, 8)
    // arrives after 1 s at 8 - 4.905 = 3.095, within -5 to 9.5. A push of (7, 15) arrives at
    // 10.095, above the view, and is reported. The test on vx above keeps this division from
    // seeing 0.
    const double t = kThrowFromX / vx;
    const double y = vy * t - kGravity * t * t / 2;
    if (y >= kLowestHit && y <= kHighestHit) return true;
    cell.Fail(fmt::format(
        "a push of ({:.3g}, {:.3g}) crosses the middle at y {:.1f}, out of the gun's reach ({} to {})", vx,
        vy, y, kLowestHit, kHighestHit));
    return false;
}

// Reversed ranges are reported but do not stop the reach test. That test ends at the first corner
// out of reach, so one bad range gives one reach line instead of up to four.
void CheckPower(const Cell& cell, const PowerCell& power) {
    if (power.xMin > power.xMax) cell.Fail("xmin is above xmax");
    if (power.yMin > power.yMax) cell.Fail("ymin is above ymax");
    if (power.yMin <= 0) cell.Fail("the upward push must be positive");
    // The corners bound every throw in between, except that the highest
    // crossing may be a bottle at the top of its arc.
    for (double vx : {power.xMin, power.xMax})
        for (double vy : {power.yMin, power.yMax})
            if (!CheckThrowReach(cell, vx, vy)) return;
    // With xmin 3, xmax 7, ymin 13 and ymax 14 all four corners are in reach (the highest crosses
    // at 9.095). But at a sideways push of 7 * 9.81 / 14 = 4.905 the bottle peaks exactly in the
    // middle, at about 9.99, which is above 9.5. Only this extra test finds it, and it matters
    // only when that push lies strictly inside the range.
    const double topAt = kThrowFromX * kGravity / power.yMax;  // the push that peaks in the middle
    if (topAt > power.xMin && topAt < power.xMax) CheckThrowReach(cell, topAt, power.yMax);
}

void CheckStagetables(const DateManager& tables, Report& report) {
    const char* table = "stagetables";
    for (std::size_t i = 0; i < tables.stagetables.size(); ++i) {
        const Stagetable& row = tables.stagetables[i];
        const Cell target{report, table, i, "target"};
        if (row.type < 0 || row.type > 3)
            report.Add(table, i, "type", fmt::format("{} is no kind of level (0 to 3)", row.type));

        const auto cell = report.Parse(table, i, "target", [&] { return ParseTargetCell(row.target); });
        // Stays at -1 while the hits are unknown: the target did not parse, a wheel's group is
        // missing, or the type is not 0 or 1. The bullet rule further down then leaves the row
        // alone.
        long long hits = -1;
        if (cell && (row.type == 0 || row.type == 1)) {
            // Normal levels read groups 0 (big) and 2 (small), boss levels 1 and 3.
            const std::size_t bigGroup = row.type == 0 ? 0 : 1;
            // Type 0 gives groups 0 and 2, type 1 gives groups 1 and 3.
            const std::size_t smallGroup = bigGroup + 2;
            if (cell->groups.size() <= bigGroup) {
                target.Fail(fmt::format("group {} for the big wheel is missing", bigGroup));
            } else {
                hits = CheckClassicGroup(target, cell->groups[bigGroup], static_cast<int>(bigGroup), "big");
                if (cell->groups[bigGroup].Total() <= 0)
                    target.Fail(fmt::format("group {}: no bottles", bigGroup));
            }
            if (row.position == 2) {
                if (cell->groups.size() <= smallGroup) {
                    target.Fail(
                        fmt::format("position 2 uses the small wheel but group {} is missing", smallGroup));
                    // The big wheel's hits alone would understate the need, so the total goes back
                    // to unknown.
                    hits = -1;
                } else if (hits >= 0) {
                    hits += CheckClassicGroup(target, cell->groups[smallGroup], static_cast<int>(smallGroup),
                                              "small");
                }
            }
        }
        if (row.type == 2 || row.type == 3) {
            // These lay out the special row of the same index.
            if (i >= tables.specialstables.size()) {
                report.Add(table, i, "type",
                           fmt::format("type {} reads specialstables/{}, which is missing", row.type, i));
            } else if (const auto special = report.Parse(table, i, "type", [&] {
                           return ParseTargetCell(tables.specialstables[i].target);
                       })) {
                // Faults are filed under this row's type, not under the special row, because it is
                // the type that makes this level read that row. CheckSpecialstables judges the
                // same row by its own type, which may lead to different rules.
                const Cell typeCell{report, table, i, "type"};
                if (row.type == 2)
                    CheckCrazyTarget(typeCell, *special, tables.specialstables[i].position);
                else
                    CheckThrowTarget(typeCell, *special);
            }
        }

        if (row.getBullet < 0) report.Add(table, i, "getBullet", "negative");
        // With 6 bullets and the bonus of 2 there are 8 shots: bottles needing 8 hits pass, 9 are
        // reported. The sum is widened first so that a huge getBullet cannot overflow. Rows with a
        // negative originalBullet are left out of this rule.
        if (hits >= 0 && row.originalBullet >= 0 &&
            static_cast<long long>(row.getBullet) + RunBonusBullets < hits) {
            report.Add(table, i, "getBullet",
                       fmt::format("{} bullets (+{} bonus) cannot break bottles that need {} hits",
                                   row.getBullet, RunBonusBullets, hits));
        }
        if (const auto box = report.Parse(table, i, "box", [&] { return ParseBoxCell(row.box); })) {
            CheckWeights(Cell{report, table, i, "box"}, box->weights.data(), 3);
        }
        if (const auto guns =
                report.Parse(table, i, "gunRate", [&] { return ParseGunRateCell(row.gunRate); })) {
            CheckWeights(Cell{report, table, i, "gunRate"}, guns->weights.data(), PrizeGunCount);
        }
    }
}

void CheckSpecialstables(const DateManager& tables, Report& report) {
    const char* table = "specialstables";
    // The deepest level that can be cleared is the one before the last row (the
    // next-level card reads one row ahead).
    int needed = 0;
    // Takes the largest index over all clearable levels, so it does not rely on SpecialIndexAfter
    // growing with the level. The + 1 turns an index into a row count: if the highest index is 7,
    // 8 rows are needed. With no rows or one, the loop does not run and nothing is needed.
    for (int level = 0; level + 1 < static_cast<int>(tables.stagetables.size()); ++level) {
        needed = std::max(needed, DateManager::SpecialIndexAfter(level) + 1);
    }
    if (static_cast<int>(tables.specialstables.size()) < needed) {
        report.AddTable(table, fmt::format("{} rows; the classic levels reach special row {}",
                                           tables.specialstables.size(), needed - 1));
    }
    for (std::size_t i = 0; i < tables.specialstables.size(); ++i) {
        const Specialstagetable& row = tables.specialstables[i];
        if (row.type < 0 || row.type > 2)
            report.Add(table, i, "type", fmt::format("{} is no special level (0 to 2)", row.type));
        const auto target = report.Parse(table, i, "target", [&] { return ParseTargetCell(row.target); });
        const auto power = report.Parse(table, i, "power", [&] { return ParsePowerCell(row.power); });
        // The value is not used; the call is there so that a cell that cannot be parsed gets its
        // line.
        report.Parse(table, i, "hittedItem", [&] { return ParseHittedItemCount(row.hittedItem); });
        // The type decides which parsed cells get content rules: 0 throws bottles and needs target
        // and power, 1 is a crazy layout, 2 goes by healthy and weaponCoefficient. Cells of the
        // other types still had to parse above.
        if (row.type == 0) {
            if (target) CheckThrowTarget(Cell{report, table, i, "target"}, *target);
            if (power) CheckPower(Cell{report, table, i, "power"}, *power);
        } else if (row.type == 1) {
            if (target) CheckCrazyTarget(Cell{report, table, i, "target"}, *target, row.position);
        } else if (row.type == 2) {
            // Tested before the division, so a weaponCoefficient of 0 is reported and never
            // divided by. A healthy of 3 over a coefficient of 4 is below 1 and reported; 4 over 4
            // passes.
            if (row.weaponCoefficient < 1) {
                report.Add(table, i, "weaponCoefficient", "must be at least 1 (it divides healthy)");
            } else if (row.healthy / row.weaponCoefficient < 1) {
                report.Add(table, i, "healthy",
                           "healthy / weaponCoefficient gives targets that cannot be finished");
            }
        }
    }
}

// ---- challenges -------------------------------------------------------------------

// Kinds 5 to 8 (gift, props, fort) belong to the Fort mode alone; elsewhere
// only the ordinary bottles 1 to 4.
bool LegalChallengeKind(int kind, bool fort) {
    return fort ? ChallengeKind(kind) != nullptr : kind >= 1 && kind <= 4;
}

// Returns the bottle count of an even-layout wheel.
int CheckPositions(const Cell& cell, const std::vector<int>& kinds, std::string_view wheel, bool fort) {
    int bottles = 0;
    for (std::size_t p = 0; p < kinds.size(); ++p) {
        // A 0 is an empty place: it holds its position on the wheel but is no bottle. The list 1,
        // 0, 3 has three positions and two bottles, and the limit below counts positions, empty
        // ones included.
        if (kinds[p] == 0) continue;
        if (!LegalChallengeKind(kinds[p], fort)) {
            cell.Fail(fmt::format("{} wheel position {}: kind {} is not allowed here ({})", wheel, p + 1,
                                  kinds[p], fort ? "1 to 8" : "1 to 4"));
        }
        // Illegal kinds count too, so a wheel with only wrong kinds is not also reported as having
        // no bottles.
        ++bottles;
    }
    if (static_cast<int>(kinds.size()) > EvenSlots) {
        cell.Fail(fmt::format("{} wheel: {} positions; at most {}", wheel, kinds.size(), EvenSlots));
    }
    return bottles;
}

// Equal limits are fine and give a fixed speed or phase time. The sign of the speeds is not
// judged, while the phase times must be above 0.
void CheckWheelSpeed(const Cell& cell, const WheelSpeed& s, std::string_view wheel) {
    if (s.minSpeed > s.maxSpeed) cell.Fail(fmt::format("{} wheel: minSpeed is above maxSpeed", wheel));
    if (s.minTime <= 0 || s.minTime > s.maxTime)
        cell.Fail(fmt::format("{} wheel: phase times need 0 < minTime <= maxTime", wheel));
}

// withSmall goes to the parser as well as to the check, so the small wheel's numbers are looked at
// only when the cell was read as having them.
void CheckSpeed(Report& report, std::string_view table, std::size_t i, const std::string& text,
                bool withSmall) {
    if (const auto speed = report.Parse(table, i, "speed", [&] { return ParseSpeedCell(text, withSmall); })) {
        const Cell cell{report, table, i, "speed"};
        CheckWheelSpeed(cell, speed->big, "big");
        if (withSmall) CheckWheelSpeed(cell, speed->small, "small");
    }
}

// IDs must be unique (the rules take the last match) and start with the digit
// that selects this table.
template <typename Row>
void CheckIds(Report& report, std::string_view table, const std::vector<Row>& rows, int tableNumber) {
    std::map<int, std::size_t> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int id = rows[i].ID;
        if (DateManager::ModeTableOf(id) != tableNumber) {
            report.Add(table, i, "ID",
                       fmt::format("{} does not select this table (its first digit reads table {})", id,
                                   DateManager::ModeTableOf(id)));
        }
        if (auto it = seen.find(id); it != seen.end()) {
            report.Add(table, i, "ID",
                       fmt::format("{} is also row {}; only the last is ever played", id, it->second));
        }
        // Overwritten each time, so a line names the nearest earlier row with that ID. If rows 2,
        // 5 and 9 share one, row 5 points to 2 and row 9 to 5.
        seen[id] = i;
    }
}

// ID and stageID are tracked in separate maps, since a clash in each does different harm: one
// mixes up saved progress, the other skips a level.
void CheckCatalogue(const DateManager& tables, Report& report) {
    const char* table = "specailmodeconfigs";
    std::map<int, std::size_t> ids;
    std::map<int, std::size_t> stageIDs;
    std::set<int> chapters;
    for (std::size_t i = 0; i < tables.specailmodeconfigs.size(); ++i) {
        const Specailmodeconfig& row = tables.specailmodeconfigs[i];
        if (auto it = ids.find(row.ID); it != ids.end()) {
            report.Add(table, i, "ID",
                       fmt::format("{} is also row {}; they would share saved progress", row.ID, it->second));
        }
        ids[row.ID] = i;
        // A stageID without a valid mode gets this line alone; looking for its row in a mode table
        // is tried only once the mode is known.
        if (row.stageID <= 0 || DateManager::ModeOf(row.stageID) == ChallengeMode::None) {
            report.Add(table, i, "stageID",
                       fmt::format("{} must start with a mode digit 1 to 5", row.stageID));
        } else if (!tables.HasModeRow(row.stageID)) {
            report.Add(table, i, "stageID",
                       fmt::format("no row with ID {} in specalmode{}", row.stageID,
                                   DateManager::ModeTableOf(row.stageID)));
        }
        if (auto it = stageIDs.find(row.stageID); it != stageIDs.end()) {
            report.Add(table, i, "stageID",
                       fmt::format("{} is also row {}; the level after it would be skipped", row.stageID,
                                   it->second));
        }
        stageIDs[row.stageID] = i;
        // Pages show chapters in order of first appearance, badges by number.
        if (!chapters.count(row.chapter)) {
            // The next new chapter must be one more than the number of chapters seen. For 1, 1, 3,
            // 2 the 3 is reported (2 was due) and then the 2 as well (3 was due), so one swap
            // gives two lines. Coming back to a chapter already seen is not reported.
            const int expected = static_cast<int>(chapters.size()) + 1;
            if (row.chapter != expected) {
                report.Add(table, i, "chapter",
                           fmt::format("{} appears before chapter {}; chapters are numbered 1, 2, 3 in order",
                                       row.chapter, expected));
            }
            chapters.insert(row.chapter);
        }
    }
}

void CheckChoseHit(const DateManager& tables, Report& report) {
    const char* table = "specalmode1";
    CheckIds(report, table, tables.specalmode1, 1);
    for (std::size_t i = 0; i < tables.specalmode1.size(); ++i) {
        const Specalmode1& row = tables.specalmode1[i];
        // Only a rotary of exactly 2 brings in the small wheel. The flag steers how speed and tags
        // are parsed as well as what is checked, so these must use the same value.
        const bool two = row.rotary == 2;
        CheckSpeed(report, table, i, row.speed, two);
        const auto tags = report.Parse(table, i, "tags", [&] { return ParsePositionsCell(row.tags, two); });
        const auto condition =
            report.Parse(table, i, "condition", [&] { return ParseConditionCell(row.condition); });
        if (tags) {
            const Cell cell{report, table, i, "tags"};
            // One empty wheel is allowed as long as the other carries a bottle. The false keeps
            // the kinds to 1 to 4.
            if (CheckPositions(cell, tags->big, "big", false) +
                    (two ? CheckPositions(cell, tags->small, "small", false) : 0) ==
                0) {
                cell.Fail("no bottles");
            }
        }
        if (!condition) continue;
        const Cell cell{report, table, i, "condition"};
        if (condition->goals.empty()) cell.Fail("no goal");
        for (const auto& [kind, count] : condition->goals) {
            if (!LegalChallengeKind(kind, false))
                cell.Fail(fmt::format("goal kind {} is not an ordinary bottle (1 to 4)", kind));
            if (count < 1) cell.Fail(fmt::format("goal kind {} needs a count of at least 1", kind));
            // The goal's own kind and count are judged even when tags did not parse; only the
            // comparison with the wheels needs them.
            if (!tags) continue;
            // The goal may be met from both wheels together: with kind 2 twice on the big wheel
            // and once on the small one, a count of 3 passes and 4 is reported.
            const long onWheels = std::count(tags->big.begin(), tags->big.end(), kind) +
                                  std::count(tags->small.begin(), tags->small.end(), kind);
            if (count > onWheels) {
                cell.Fail(fmt::format("goal kind {} needs {} but the wheels in play carry {}", kind, count,
                                      onWheels));
            }
        }
    }
}

void CheckAccurate(const DateManager& tables, Report& report) {
    const char* table = "specalmode2";
    CheckIds(report, table, tables.specalmode2, 2);
    for (std::size_t i = 0; i < tables.specalmode2.size(); ++i) {
        const Specalmode2& row = tables.specalmode2[i];
        if (const auto power = report.Parse(table, i, "power", [&] { return ParsePowerCell(row.power); })) {
            CheckPower(Cell{report, table, i, "power"}, *power);
        }
        if (row.tag < 0) report.Add(table, i, "tag", "negative");
        if (row.misstag < 0) report.Add(table, i, "misstag", "negative");
        // Either kind of bottle alone is enough, so only the sum is tested, widened to avoid
        // overflow.
        if (static_cast<long long>(row.tag) + row.misstag <= 0)
            report.Add(table, i, "tag", "no bottle to throw (tag + misstag is 0)");
    }
}

// Same wheel rules as CheckChoseHit, but this table has no condition column, so it is enough that
// some bottle is on a wheel.
void CheckContinue(const DateManager& tables, Report& report) {
    const char* table = "specalmode3";
    CheckIds(report, table, tables.specalmode3, 3);
    for (std::size_t i = 0; i < tables.specalmode3.size(); ++i) {
        const Specalmode3& row = tables.specalmode3[i];
        const bool two = row.rotary == 2;
        CheckSpeed(report, table, i, row.speed, two);
        if (const auto tags =
                report.Parse(table, i, "tags", [&] { return ParsePositionsCell(row.tags, two); })) {
            const Cell cell{report, table, i, "tags"};
            if (CheckPositions(cell, tags->big, "big", false) +
                    (two ? CheckPositions(cell, tags->small, "small", false) : 0) ==
                0) {
                cell.Fail("no bottles");
            }
        }
    }
}

void CheckFort(const DateManager& tables, Report& report) {
    const char* table = "specalmode4";
    CheckIds(report, table, tables.specalmode4, 4);
    for (std::size_t i = 0; i < tables.specalmode4.size(); ++i) {
        const Specalmode4& row = tables.specalmode4[i];
        if (row.hits < 1) report.Add(table, i, "hits", "the fort bottle needs at least one hit");
        // A time below 1 gets only its own line. Otherwise 3 hits in 10 s are reported, since 10 *
        // 0.2 allows 2, and the message gives 3 / 0.2 = 15 s as the least time, rounded up to
        // whole seconds.
        if (row.time < 1) report.Add(table, i, "time", "at least one second");
        else if (row.hits > row.time * FortHitsPerSecond)
            report.Add(table, i, "time",
                       fmt::format("{} s is too short for {} hits on the fort bottle (about {} a second): at "
                                   "least {} s",
                                   row.time, row.hits, FortHitsPerSecond,
                                   static_cast<long long>(std::ceil(row.hits / FortHitsPerSecond))));
        const auto gifts = report.Parse(table, i, "boxRate", [&] { return ParseBoxRateCell(row.boxRate); });
        if (gifts) {
            for (std::size_t g = 0; g < gifts->gifts.size(); ++g) {
                const FortGift& gift = gifts->gifts[g];
                // The two gift types count differently: a gun number may be 0, a prop number
                // starts at 1.
                const bool ok = (gift.type == 1 && gift.number >= 0 && gift.number <= PrizeGunCount) ||
                                (gift.type == 0 && gift.number >= 1 && gift.number <= 3);
                if (!ok) {
                    report.Add(table, i, "boxRate",
                               fmt::format("gift {} ({},{}) gives nothing: 1,0..{} is a gun, 0,1..3 a prop",
                                           g + 1, gift.type, gift.number, PrizeGunCount));
                }
            }
        }
        // Read with the small wheel even when position is not 2, which is what lets the checks
        // below find a fort bottle placed on a wheel that is not shown.
        const auto layout = report.Parse(table, i, "positionAndItem",
                                         [&] { return ParsePositionsCell(row.positionAndItem, true); });
        if (!layout) continue;
        const Cell cell{report, table, i, "positionAndItem"};
        const bool two = row.position == 2;
        CheckPositions(cell, layout->big, "big", true);
        CheckPositions(cell, layout->small, "small", true);
        const long fortsBig = std::count(layout->big.begin(), layout->big.end(), 8);
        const long fortsSmall = std::count(layout->small.begin(), layout->small.end(), 8);
        if (!two && fortsSmall > 0)
            cell.Fail("the fort bottle is on the small wheel, which a one-wheel level does not show");
        // Two counts on purpose: whether the level can be won depends on the wheels in play, but
        // the limit of one fort bottle covers both wheels, shown or not.
        const long forts = fortsBig + (two ? fortsSmall : 0);
        if (forts == 0) cell.Fail("no fort bottle (kind 8): the level cannot be won");
        if (fortsBig + fortsSmall > 1)
            cell.Fail(fmt::format("{} fort bottles; exactly one", fortsBig + fortsSmall));
        const long giftBottles = std::count(layout->big.begin(), layout->big.end(), 5) +
                                 (two ? std::count(layout->small.begin(), layout->small.end(), 5) : 0);
        // Spare gifts are fine; only gift bottles in play beyond the end of the list are reported.
        // Skipped when boxRate did not parse, as the number of gifts is then unknown.
        if (gifts && giftBottles > static_cast<long>(gifts->gifts.size())) {
            report.Add(table, i, "boxRate",
                       fmt::format("{} gift bottles but {} gifts; the rest would give nothing", giftBottles,
                                   gifts->gifts.size()));
        }
    }
}

void CheckChaos(const DateManager& tables, Report& report) {
    const char* table = "specalmode5";
    CheckIds(report, table, tables.specalmode5, 5);
    for (std::size_t i = 0; i < tables.specalmode5.size(); ++i) {
        const Specalmode5& row = tables.specalmode5[i];
        CheckSpeed(report, table, i, row.speed, true);
        const auto tags = report.Parse(table, i, "tags", [&] { return ParseChaosTagsCell(row.tags); });
        if (!tags) continue;
        const Cell cell{report, table, i, "tags"};
        long long hits = 0;
        // Pairs each wheel's group with its name, by pointer so the groups are not copied. The
        // hits run on across both wheels because bulls has to cover them together.
        for (const auto& [group, wheel] : {std::pair{&tags->big, "big"}, std::pair{&tags->small, "small"}}) {
            for (const auto& [kind, count] : group->pairs) {
                if (count <= 0) continue;
                if (!LegalChallengeKind(kind, false))
                    cell.Fail(fmt::format("{} wheel: kind {} is not allowed here (1 to 4)", wheel, kind));
                else
                    hits += static_cast<long long>(ChallengeKind(kind)->hits) * count;
            }
            if (group->Total() > RandomSlots) {
                cell.Fail(fmt::format("{} wheel: {} bottles; it has {} places", wheel, group->Total(),
                                      RandomSlots));
            }
        }
        if (static_cast<long long>(tags->big.Total()) + tags->small.Total() <= 0) cell.Fail("no bottles");
        // No bonus is added here, unlike in the classic levels: bottles that need 10 hits require
        // bulls of at least 10.
        if (row.bulls < hits)
            report.Add(table, i, "bulls",
                       fmt::format("{} shots cannot break bottles that need {} hits", row.bulls, hits));
    }
}

}  // namespace

std::vector<std::string> CheckTables(const DateManager& tables) {
    Report report;
    CheckStagetables(tables, report);
    CheckSpecialstables(tables, report);
    CheckCatalogue(tables, report);
    CheckChoseHit(tables, report);
    CheckAccurate(tables, report);
    CheckContinue(tables, report);
    CheckFort(tables, report);
    CheckChaos(tables, report);
    return report.lines;
}

}  // namespace zantrope::levels
