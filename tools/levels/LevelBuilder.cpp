// The level tables from the plan. In this file, in order:
//   reading the plan; deterministic draws; writing cells;
//   classic levels; special levels; challenges; the tables whole
#include "levels/LevelBuilder.h"

#include "engine/data/DataError.h"
#include "game/arena/BottleKinds.h"
#include "game/arena/TargetCell.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

namespace zantrope::levels {
namespace {

// ---- reading the plan ------------------------------------------------------

// A plan value with its JSON path, so every complaint names where it is.
class Node {
public:
    // Keeps pointers to the JSON value and the file name and owns just the path, so the parsed
    // plan and the name string must outlive the node and its children.
    Node(const nlohmann::json& j, std::string path, const std::string& file)
        : j(&j), path(std::move(path)), file(&file) {}

    Node operator[](const char* key) const {
        if (!j->is_object()) Fail("expected an object");
        auto it = j->find(key);
        // The missing value has no JSON of its own, so a throwaway node over the parent is built
        // purely to make the complaint carry the absent key's path.
        if (it == j->end()) Node(*j, path + "/" + key, *file).Fail("missing");
        return Node(*it, path + "/" + key, *file);
    }
    bool Has(const char* key) const { return j->is_object() && j->contains(key); }
    std::size_t Size() const {
        if (!j->is_array()) Fail("expected an array");
        return j->size();
    }
    Node At(std::size_t i) const {
        // Size() runs first and rejects a non-array, so indexing below is reached only with a
        // valid position.
        if (i >= Size()) Fail(fmt::format("expected at least {} elements", i + 1));
        return Node((*j)[i], path + "/" + std::to_string(i), *file);
    }
    double Num() const {
        if (!j->is_number()) Fail("expected a number");
        return j->get<double>();
    }
    int Int() const {
        // A number written with a decimal point is refused even when whole: 3 passes, 3.0 does
        // not.
        if (!j->is_number_integer()) Fail("expected an integer");
        return j->get<int>();
    }
    // Serves both as a probability for Draws::Chance and as a point on the 0 to 1 progress scale,
    // which share the same limits.
    double Share() const {
        const double v = Num();
        if (v < 0 || v > 1) Fail("expected a fraction from 0 to 1");
        return v;
    }
    std::string Str() const {
        if (!j->is_string()) Fail("expected a string");
        return j->get<std::string>();
    }
    const nlohmann::json& Json() const { return *j; }
    [[noreturn]] void Fail(std::string_view what) const {
        throw engine::DataError(fmt::format("{}: {}: {}", *file, path, what));
    }

private:
    const nlohmann::json* j;
    std::string path;
    const std::string* file;
};

// A value that moves from `from` to `to` across a band or a mode's levels.
struct Range {
    double from = 0;
    double to = 0;
    // Linear between the ends, so `to` may also be lower than `from` for a value that falls.
    double At(double t) const { return from + (to - from) * t; }
    // Halves round away from zero: [4, 9] at t = 0.5 is 6.5 and gives 7.
    int RoundAt(double t) const { return static_cast<int>(std::lround(At(t))); }
};

Range ReadRange(const Node& n) {
    if (n.Size() != 2) n.Fail("expected [from, to]");
    return Range{n.At(0).Num(), n.At(1).Num()};
}

// Four turning or impulse numbers, each moving from the first list to the second.
struct Range4 {
    std::array<Range, 4> values;
    std::array<double, 4> At(double t) const {
        return {values[0].At(t), values[1].At(t), values[2].At(t), values[3].At(t)};
    }
};

Range4 ReadRange4(const Node& n) {
    if (n.Size() != 2 || n.At(0).Size() != 4 || n.At(1).Size() != 4)
        n.Fail("expected [[a,b,c,d], [a,b,c,d]]");
    // Turns the plan's two lists of four into four ranges: element i of the first list pairs with
    // element i of the second.
    Range4 r;
    for (int i = 0; i < 4; ++i) r.values[i] = Range{n.At(0).At(i).Num(), n.At(1).At(i).Num()};
    return r;
}

using KindWeights = std::vector<std::pair<int, double>>;

// Accepts zero weights, even when all of them are zero; Draws::Kind and Allocate each cope with a
// zero sum. The result has at least one entry, which Draws::Kind relies on for its last-entry
// fallback.
KindWeights ReadKinds(const Node& n, int maxKind) {
    if (!n.Json().is_object() || n.Json().empty()) n.Fail("expected {\"kind\": weight, ...}");
    KindWeights weights;
    for (const auto& [key, value] : n.Json().items()) {
        Node w = n[key.c_str()];
        int kind = 0;
        try {
            kind = std::stoi(key);
        } catch (const std::exception&) {
            w.Fail("kind is not a number");
        }
        if (kind < 1 || kind > maxKind) w.Fail(fmt::format("kind outside 1..{}", maxKind));
        if (w.Num() < 0) w.Fail("negative weight");
        weights.emplace_back(kind, w.Num());
    }
    // Sorted by kind number, because Draws::Kind walks the list in order and the same random
    // number must lead to the same kind.
    std::sort(weights.begin(), weights.end());
    return weights;
}

// ---- deterministic draws ---------------------------------------------------

// SplitMix64: tiny, portable and fully defined, unlike the standard
// distributions whose results differ between libraries.
class Draws {
public:
    // Mixes seed, table and row into a separate starting state, so a row that starts using more or
    // fewer draws leaves the other rows as they were.
    Draws(std::uint64_t seed, std::uint64_t table, std::uint64_t row)
        : state(seed * 0x9E3779B97F4A7C15ull ^ (table << 48) ^ (row * 0xD1B54A32D192ED03ull)) {}

    // Unsigned arithmetic wraps by definition, which the generator depends on. Changing any
    // constant or shift changes every drawn level.
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    // With one choice or none it returns 0 without consuming a number, so a pool growing from one
    // entry to two also shifts the draws that follow it in that row.
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // Unit() stays below 1, so a chance of 1 always succeeds and a chance of 0 never does; both
    // still consume one number.
    bool Chance(double p) { return Unit() < p; }
    int Kind(const KindWeights& weights) {
        double total = 0;
        for (const auto& w : weights) total += w.second;
        // Walks along the weights laid end to end. With kinds 1 and 2 weighted 3 and 1, a unit of
        // 0.8 gives x = 3.2; that passes kind 1, leaves 0.2 and lands on kind 2.
        double x = Unit() * total;
        for (const auto& w : weights) {
            if (x < w.second) return w.first;
            x -= w.second;
        }
        // Reached when rounding leaves x just past the end or when all weights are zero.
        return weights.back().first;
    }
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        // Fisher-Yates from the back, written out because std::shuffle may order items differently
        // from one standard library to another.
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[Below(static_cast<int>(i))]);
    }

private:
    std::uint64_t state;
};

// These values go into each row's starting state, so renumbering or reordering them redraws the
// tables.
enum Stream : std::uint64_t { ClassicStream = 1, SpecialStream, ChallengeStream };

// ---- writing cells ---------------------------------------------------------

// Hundredths at most, no trailing zeros: "2", "2.5", "-0.25".
std::string Decimal(double value) {
    // Rounding to whole hundredths first lets carries work and turns a tiny negative such as
    // -0.001 into "0" instead of "-0".
    const long long hundredths = std::llround(value * 100);
    const long long whole = std::llabs(hundredths) / 100;
    const long long fraction = std::llabs(hundredths) % 100;
    // The sign comes from the hundredths, since the whole part of -0.25 is 0 and has lost it.
    std::string text = (hundredths < 0 ? "-" : "") + std::to_string(whole);
    // 2.5 leaves a fraction of 50 and is written ".5"; 2.05 leaves 5 and needs the padding to
    // become ".05".
    if (fraction != 0)
        text += fraction % 10 == 0 ? fmt::format(".{}", fraction / 10) : fmt::format(".{:02}", fraction);
    return text;
}

// `separators` holds three characters, one for each gap: ",;," gives "a,b;c,d" and ",,," gives
// "a,b,c,d".
std::string Decimals(const std::array<double, 4>& v, const char* separators) {
    return Decimal(v[0]) + separators[0] + Decimal(v[1]) + separators[1] + Decimal(v[2]) + separators[2] +
           Decimal(v[3]);
}

using Counts = std::map<int, int>;  // kind -> count, written in kind order

std::string GroupText(const Counts& counts) {
    std::string text;
    for (const auto& [kind, count] : counts) {
        // Kinds counted at 0 are dropped, so {1:3, 2:0, 5:1} becomes "1,3;5,1". Callers that need
        // zero entries must format the counts themselves, as the crazy levels do.
        if (count <= 0) continue;
        text += fmt::format("{}{},{}", text.empty() ? "" : ";", kind, count);
    }
    return text.empty() ? "0,0" : text;  // an empty wheel still needs a group that parses
}

Counts ToCounts(const TargetGroup& group) {
    Counts counts;
    // Adds instead of assigning, so a kind listed twice in a group keeps both counts.
    for (const auto& [kind, count] : group.pairs) counts[kind] += count;
    return counts;
}

int Total(const Counts& counts) {
    int total = 0;
    for (const auto& c : counts) total += c.second;
    return total;
}

int ClassicHits(const Counts& counts) {
    int hits = 0;
    for (const auto& [kind, count] : counts) {
        // A kind that the classic table does not know adds no hits and so earns no bullets.
        if (const BottleKind* k = ClassicKind(kind)) hits += k->hits * count;
    }
    return hits;
}

// Looks in the challenge table, not the classic one, so the two modes can give the same kind
// different hits.
int ChallengeHits(int kind) {
    const BottleKind* k = ChallengeKind(kind);
    return k ? k->hits : 0;
}

// Splits `total` over the weighted kinds by largest remainder; every kind keeps
// its entry even at 0, which the crazy layout needs.
Counts Allocate(int total, const KindWeights& weights) {
    double sum = 0;
    for (const auto& w : weights) sum += w.second;
    Counts counts;
    std::vector<std::pair<double, int>> remainders;
    int given = 0;
    for (const auto& [kind, weight] : weights) {
        // With 7 bottles and weights 2, 1, 1 the exact shares are 3.5, 1.75 and 1.75. Their floors
        // 3, 1, 1 leave two over, which go to the second and third kinds: 3, 2, 2.
        const double exact = sum > 0 ? total * weight / sum : 0;
        counts[kind] = static_cast<int>(std::floor(exact));
        given += counts[kind];
        // The remainder is negated so that an ascending sort puts the largest first; equal
        // remainders fall back to the lower kind.
        remainders.emplace_back(-(exact - std::floor(exact)), kind);
    }
    std::stable_sort(remainders.begin(), remainders.end());
    // The index wraps because zero weights leave the whole total to hand out, which can take
    // several rounds over the kinds.
    for (std::size_t i = 0; given < total; ++i, ++given)
        counts[remainders[i % remainders.size()].second] += 1;
    return counts;
}

// t in [0, 1] of item i among n.
double Progress(int i, int n) {
    // A lone item sits at the start of its curve, which also avoids dividing by zero; among five
    // items, the third is at 0.5.
    return n <= 1 ? 0.0 : static_cast<double>(i) / (n - 1);
}

// ---- classic levels ----------------------------------------------------------

struct Band {
    // Both ends are inclusive. The plan gives only `upTo`; `first` follows from the band before
    // it.
    int first = 1;
    int upTo = 1;
    Node node;
};

// Makes one row per level, each drawn from its own Draws. The draws within a row happen in a fixed
// sequence, so inserting or moving one changes the later choices of that row.
std::vector<Stagetable> BuildClassic(const Node& classic, std::uint64_t seed) {
    const int levels = classic["levels"].Int();
    const int bossEvery = classic["bossEvery"].Int();
    const int unlimitedEvery = classic["unlimitedEvery"].Int();
    const Node opening = classic["opening"];
    const Node bands = classic["bands"];

    std::vector<Band> bandList;
    int first = 1;
    for (std::size_t b = 0; b < bands.Size(); ++b) {
        const int upTo = bands.At(b)["upTo"].Int();
        // Upper ends of 5 and 12 give bands 1–5 and 6–12. A band of a single level is allowed, an
        // empty one is not.
        if (upTo < first) bands.At(b)["upTo"].Fail("bands must rise");
        bandList.push_back(Band{first, upTo, bands.At(b)});
        first = upTo + 1;
    }
    // Guarantees that the band search below finds a match for each level, since its result is
    // dereferenced without a check.
    if (bandList.empty() || bandList.back().upTo < levels)
        bands.Fail(fmt::format("bands must reach level {}", levels));

    std::vector<Stagetable> rows;
    for (int index = 0; index < levels; ++index) {
        const int number = index + 1;
        // The bands rise without gaps, so the first one whose end reaches this level is the one
        // containing it.
        const Band& band =
            *std::find_if(bandList.begin(), bandList.end(), [&](const Band& b) { return number <= b.upTo; });
        // Progress restarts in each band: level 8 of band 6–10 is at 0.5. A one-level band stays
        // at 0 and takes the `from` values.
        const double t = band.upTo == band.first
                             ? 0.0
                             : static_cast<double>(number - band.first) / (band.upTo - band.first);
        const Node& p = band.node;
        // Testing for a positive interval first lets 0 switch bosses off and keeps the remainder
        // from dividing by zero.
        const bool boss = bossEvery > 0 && number % bossEvery == 0;
        Draws draws(seed, ClassicStream, static_cast<std::uint64_t>(index));

        Counts big;
        Counts small;
        // Opening rows fix only the bottles. Spin, slack, box, hidden line and prize guns still
        // come from the band, and a boss number still makes a boss level.
        if (static_cast<std::size_t>(index) < opening.Size()) {
            const Node row = opening.At(static_cast<std::size_t>(index));
            try {
                big = ToCounts(ParseTargetGroup(row["big"].Str()));
                if (row.Has("small")) small = ToCounts(ParseTargetGroup(row["small"].Str()));
            } catch (const engine::DataError& e) {
                // Rethrown through the node, so a malformed group is reported with its place in
                // the plan.
                row.Fail(e.what());
            }
        } else {
            const Node kinds = boss ? p["boss"]["kinds"] : p["kinds"];
            const KindWeights weights = ReadKinds(kinds, 4);
            // Normal levels vary by one bottle either way, as Below(3) - 1 is -1, 0 or 1; boss
            // levels take the plan's count exactly and use no draw here.
            int count = boss ? ReadRange(p["boss"]["bottles"]).RoundAt(t)
                             : ReadRange(p["bottles"]).RoundAt(t) + draws.Below(3) - 1;
            count = std::clamp(count, 1, 12);
            // Gift and prop bottles take the place of ordinary ones, so the count holds.
            int specials = 0;
            if (draws.Chance(p["gift"].Share())) big[5] += 1, ++specials;
            // The second draw, choosing between kinds 6 and 7, happens only when a prop appears.
            if (draws.Chance(p["props"].Share())) big[draws.Chance(0.5) ? 6 : 7] += 1, ++specials;
            for (int i = specials; i < count; ++i) big[draws.Kind(weights)] += 1;
            if (draws.Chance(p["smallWheel"].Share())) {
                const int smallCount =
                    std::clamp(ReadRange(p["smallBottles"]).RoundAt(t) + draws.Below(2), 1, 6);
                // The small wheel draws from the band's ordinary kinds even on a boss level.
                const KindWeights smallWeights = ReadKinds(p["kinds"], 4);
                for (int i = 0; i < smallCount; ++i) small[draws.Kind(smallWeights)] += 1;
            }
        }

        Stagetable row;
        row.ID = number;
        row.name = boss ? fmt::format("Level {} boss", number) : fmt::format("Level {}", number);
        row.type = boss ? 1 : 0;
        // Follows the bottles actually placed, so an opening row with a small group also gets the
        // two-wheel position.
        row.position = Total(small) > 0 ? 2 : 0;
        row.spinRateAndOritation = p["spin"].Str();
        // Normal levels read groups 0 and 2, boss levels 1 and 3; the unread ones stay empty.
        const std::string bigText = GroupText(big);
        if (row.position == 2) {
            // With "1,3" on the big wheel and "2,2" on the small one, a boss level gives
            // "0,0|1,3|0,0|2,2" and a normal level "1,3|0,0|2,2".
            row.target = boss ? fmt::format("0,0|{}|0,0|{}", bigText, GroupText(small))
                              : fmt::format("{}|0,0|{}", bigText, GroupText(small));
        } else {
            row.target = boss ? fmt::format("0,0|{}", bigText) : bigText;
        }
        // Breathers only: the first level counts its bullets, so a player who cannot hit loses it.
        row.originalBullet = unlimitedEvery > 0 && number % unlimitedEvery == 0 ? -1 : 0;
        const int hits = ClassicHits(big) + ClassicHits(small);
        // Bullets cover the hits of both wheels plus the band's slack: 9 hits and a slack of 4
        // give 13. Slack may be negative, hence the floor at 0.
        row.getBullet = std::max(0, hits + ReadRange(p["slack"]).RoundAt(t));
        const Node box = p["box"];
        if (box.Size() != 3) box.Fail("expected three weights");
        // The weights are positional, the first for the prop and the other two for the guns; 70,
        // 20, 10 becomes "prop,70;gun,20;gun,10".
        row.box = fmt::format("prop,{};gun,{};gun,{}", Decimal(box.At(0).Num()), Decimal(box.At(1).Num()),
                              Decimal(box.At(2).Num()));
        row.line = draws.Chance(p["hiddenLine"].Share()) ? 1 : 0;
        const Node guns = p["guns"];
        if (guns.Size() != 7) guns.Fail("expected seven percentages, one per prize gun");
        for (std::size_t g = 0; g < 7; ++g) {
            // Percentages pair with PrizeGunNames by index, so the plan must list them in that
            // array's order.
            row.gunRate +=
                fmt::format("{}{},{}", g == 0 ? "" : ";", PrizeGunNames[g], Decimal(guns.At(g).Num()));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// ---- special levels ----------------------------------------------------------

std::vector<Specialstagetable> BuildSpecial(const Node& special, std::uint64_t seed) {
    const int count = special["rows"].Int();
    const Node cycle = special["cycle"];
    std::vector<int> kinds;
    for (std::size_t i = 0; i < cycle.Size(); ++i) {
        const std::string name = cycle.At(i).Str();
        // An unknown name becomes -1 for a moment so that the next line can reject it with its
        // path.
        kinds.push_back(name == "throw" ? 0 : name == "crazy" ? 1 : name == "doubleGun" ? 2 : -1);
        if (kinds.back() < 0) cycle.At(i).Fail("expected throw, crazy or doubleGun");
    }
    // The row type is picked with a remainder by this list's size, so an empty cycle would divide
    // by zero.
    if (kinds.empty()) cycle.Fail("empty cycle");

    const Node throwPlan = special["throw"];
    const Node crazy = special["crazy"];
    const Node doubleGun = special["doubleGun"];
    const KindWeights crazyKinds = ReadKinds(crazy["kinds"], 5);
    if (crazyKinds.size() != 5) crazy["kinds"].Fail("the crazy layout needs each of kinds 1 to 5");

    std::vector<Specialstagetable> rows;
    for (int i = 0; i < count; ++i) {
        // Measured over all special rows, not per type, so the three types harden along one shared
        // curve.
        const double t = Progress(i, count);
        Draws draws(seed, SpecialStream, static_cast<std::uint64_t>(i));
        Specialstagetable row;
        row.id = i + 1;
        row.type = kinds[static_cast<std::size_t>(i) % kinds.size()];
        // Defaults for cells that the row's own type does not fill; each branch below overwrites
        // what it needs.
        row.target = "1,0";
        row.power = "0,0;0,0";
        row.hittedItem = "0";
        row.guns = 1;
        if (row.type == 0) {
            row.target = fmt::format("1,{}", ReadRange(throwPlan["bottles"]).RoundAt(t));
            row.power = Decimals(ReadRange4(throwPlan["power"]).At(t), ",;,");
        } else if (row.type == 1) {
            const int bottles = ReadRange(crazy["bottles"]).RoundAt(t) + draws.Below(3) - 1;
            std::string groups;
            // Formatted here instead of through GroupText, which would drop the kinds that
            // Allocate left at 0.
            for (const auto& [kind, n] : Allocate(bottles, crazyKinds)) {
                groups += fmt::format("{}{},{}", groups.empty() ? "" : ";", kind, n);
            }
            // Every other crazy level past the plan's point adds the small wheel.
            if (t >= crazy["smallFrom"].Share() && (i / static_cast<int>(kinds.size())) % 2 == 1) {
                // The index divided by the cycle length numbers the rounds, and odd rounds get the
                // small wheel. With a cycle of three, rows 3 to 5 are round 1 and qualify, while
                // rows 6 to 8 are round 2 and do not.
                row.position = 2;
                std::string smallText;
                for (const auto& [kind, n] :
                     Allocate(ReadRange(crazy["smallBottles"]).RoundAt(t), crazyKinds)) {
                    smallText += fmt::format("{}{},{}", smallText.empty() ? "" : ";", kind, n);
                }
                groups += "|" + smallText;
            }
            row.target = groups;
        } else {
            const int hits = ReadRange(doubleGun["hits"]).RoundAt(t);
            row.weaponCoefficient = ReadRange(doubleGun["weaponCoefficient"]).RoundAt(t);
            // Health is a whole multiple of the coefficient: 20 hits at a coefficient of 3 give
            // 60.
            row.healthy = hits * row.weaponCoefficient;
            row.guns = 2;
            const int items = std::clamp(ReadRange(doubleGun["hittedItem"]).RoundAt(t), 1, 8);
            // Drops the default "0" first; three items then read "0,1,2".
            row.hittedItem.clear();
            for (int k = 0; k < items; ++k) row.hittedItem += fmt::format("{}{}", k == 0 ? "" : ",", k);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// ---- challenges --------------------------------------------------------------

// Kinds 1..n of the ordinary bottles (1, 2 one-hit; 3 two-hit; 4 three-hit).
std::vector<int> KindPool(const Range& size, double t) {
    std::vector<int> pool;
    // The size is rounded and held to 1..4, so the pool is never empty: [1, 4] at t = 0.5 is 2.5,
    // rounds to 3 and gives kinds 1, 2, 3.
    for (int k = 1; k <= std::clamp(size.RoundAt(t), 1, 4); ++k) pool.push_back(k);
    return pool;
}

// The pool must not be empty. A pool of one costs no draw.
int Pick(const std::vector<int>& pool, Draws& draws) {
    return pool[static_cast<std::size_t>(draws.Below(static_cast<int>(pool.size())))];
}

// Positions "i,kind;..." of an even layout.
std::string PositionsText(const std::vector<int>& kinds) {
    std::string text;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        text += fmt::format("{}{},{}", i == 0 ? "" : ";", i, kinds[i]);
    return text.empty() ? "0,0" : text;
}

// Joins four numbers for each wheel as "a,b,c,d|e,f,g,h"; without a small wheel the big wheel's
// speeds are repeated.
std::string SpeedText(const Node& mode, double t, bool withSmall) {
    const std::string big = Decimals(ReadRange4(mode["speed"]).At(t), ",,,");
    // One-wheel levels still carry a small group: the cell always needs both.
    const std::string small = withSmall ? Decimals(ReadRange4(mode["smallSpeed"]).At(t), ",,,") : big;
    return big + "|" + small;
}

Specalmode1 BuildChoseHit(const Node& p, int id, int ordinal, double t, Draws& draws) {
    Specalmode1 row;
    row.ID = id;
    // The coin is tossed only from the plan's point onward, so earlier levels use no draw for it.
    row.rotary = t >= p["twoWheelsFrom"].Share() && draws.Chance(0.5) ? 2 : 1;
    const std::vector<int> pool = KindPool(ReadRange(p["goalKinds"]), t);
    // Goal kinds take turns, so neighbouring levels ask for different bottles.
    std::vector<int> goals{pool[static_cast<std::size_t>(ordinal) % pool.size()]};
    if (t >= p["secondGoalFrom"].Share() && pool.size() > 2) {
        // Redraws until the goals differ. The loop can end because the condition above requires at
        // least three kinds.
        int second = Pick(pool, draws);
        while (second == goals[0]) second = Pick(pool, draws);
        goals.push_back(second);
    }
    std::vector<int> others;
    // Fillers come from all four ordinary kinds, not just the goal pool. At most two are goals, so
    // at least two remain for Pick.
    for (int k = 1; k <= 4; ++k) {
        if (std::find(goals.begin(), goals.end(), k) == goals.end()) others.push_back(k);
    }

    auto wheel = [&](int positions, int empty) {
        std::vector<int> kinds;
        const int goalCount =
            std::max(1, static_cast<int>(std::lround(positions * ReadRange(p["goalShare"]).At(t))));
        // Goals come first and take turns, then other kinds, then empty positions: 10 positions
        // with 4 goals and 2 empty give 4 goals, 4 others and 2 zeros. Where goals and empties
        // would overlap, goals win.
        for (int i = 0; i < positions; ++i) {
            kinds.push_back(i < goalCount           ? goals[static_cast<std::size_t>(i) % goals.size()]
                            : i < positions - empty ? Pick(others, draws)
                                                    : 0);
        }
        draws.Shuffle(kinds);
        return kinds;
    };
    const std::vector<int> big = wheel(std::clamp(ReadRange(p["positions"]).RoundAt(t), 2, 12),
                                       std::max(0, ReadRange(p["empty"]).RoundAt(t)));
    const std::vector<int> small = row.rotary == 2
                                       ? wheel(std::clamp(ReadRange(p["smallPositions"]).RoundAt(t), 2, 8), 0)
                                       : std::vector<int>{};
    row.tags = PositionsText(big) + "|" + PositionsText(small);
    row.speed = SpeedText(p, t, row.rotary == 2);
    // The goal: every bottle of the goal kinds on the wheels in play.
    for (int goal : goals) {
        // Counted from the finished wheels, so the condition matches what was placed; with one
        // wheel the small list is empty and adds nothing.
        const int count = static_cast<int>(std::count(big.begin(), big.end(), goal) +
                                           std::count(small.begin(), small.end(), goal));
        row.condition += fmt::format("{}{},{}", row.condition.empty() ? "" : ";", goal, count);
    }
    return row;
}

// Uses no random draws: the row depends only on the plan and the level's progress within its mode.
Specalmode2 BuildAccurate(const Node& p, int id, double t) {
    Specalmode2 row;
    row.ID = id;
    row.power = Decimals(ReadRange4(p["power"]).At(t), ",;,");
    row.tag = std::max(1, ReadRange(p["tag"]).RoundAt(t));
    row.misstag = std::max(0, ReadRange(p["misstag"]).RoundAt(t));
    return row;
}

Specalmode3 BuildContinue(const Node& p, int id, double t, Draws& draws) {
    Specalmode3 row;
    row.ID = id;
    row.rotary = t >= p["twoWheelsFrom"].Share() && draws.Chance(0.5) ? 2 : 1;
    const std::vector<int> pool = KindPool(ReadRange(p["kinds"]), t);
    auto wheel = [&](int positions, int empty) {
        std::vector<int> kinds;
        // Bottles first, empties last; the shuffle afterwards spreads the gaps around the wheel.
        for (int i = 0; i < positions; ++i) kinds.push_back(i < positions - empty ? Pick(pool, draws) : 0);
        draws.Shuffle(kinds);
        return kinds;
    };
    const std::vector<int> big = wheel(std::clamp(ReadRange(p["positions"]).RoundAt(t), 1, 12),
                                       std::max(0, ReadRange(p["empty"]).RoundAt(t)));
    const std::vector<int> small = row.rotary == 2
                                       ? wheel(std::clamp(ReadRange(p["smallPositions"]).RoundAt(t), 1, 8), 0)
                                       : std::vector<int>{};
    row.tags = PositionsText(big) + "|" + PositionsText(small);
    row.speed = SpeedText(p, t, row.rotary == 2);
    return row;
}

Specalmode5 BuildChaos(const Node& p, int id, double t, Draws& draws) {
    Specalmode5 row;
    row.ID = id;
    const std::vector<int> pool = KindPool(ReadRange(p["kinds"]), t);
    Counts big;
    Counts small;
    // The starting count is worked out once, then the loop runs down to zero, picking one bottle
    // at a time.
    for (int i = std::clamp(ReadRange(p["big"]).RoundAt(t), 1, 12); i > 0; --i) big[Pick(pool, draws)] += 1;
    for (int i = std::clamp(ReadRange(p["small"]).RoundAt(t), 1, 12); i > 0; --i)
        small[Pick(pool, draws)] += 1;
    row.tags = GroupText(big) + "|" + GroupText(small);
    row.speed = SpeedText(p, t, true);
    int hits = 0;
    for (const Counts* wheel : {&big, &small}) {
        for (const auto& [kind, count] : *wheel) hits += ChallengeHits(kind) * count;
    }
    // Enough bullets to break everything on both wheels, plus a slack that cannot go below 0: 14
    // hits and a slack of 3 give 17.
    row.bulls = hits + std::max(0, ReadRange(p["slack"]).RoundAt(t));
    return row;
}

Specalmode4 BuildFort(const Node& p, int id, int ordinal, double t, Draws& draws) {
    Specalmode4 row;
    row.ID = id;
    row.hits = std::max(1, ReadRange(p["hits"]).RoundAt(t));
    row.time = std::max(1, ReadRange(p["time"]).RoundAt(t));
    // Past the plan's point, the second wheel alternates with the level's ordinal instead of being
    // drawn.
    row.position = t >= p["twoWheelsFrom"].Share() && ordinal % 2 == 1 ? 2 : 0;

    // The minimum of 3 leaves room for a shield, an empty position and the last slot filled
    // further down. Eight positions with one gift and one prop get four shields, one gap and that
    // last slot.
    const int positions = std::clamp(ReadRange(p["positions"]).RoundAt(t), 3, 12);
    const int gifts = std::max(0, ReadRange(p["gifts"]).RoundAt(t));
    const int props = std::max(0, ReadRange(p["props"]).RoundAt(t));
    std::vector<int> big;
    for (int g = 0; g < gifts; ++g) big.push_back(5);
    for (int s = 0; s < props; ++s) big.push_back(draws.Chance(0.5) ? 6 : 7);
    // Shields: ordinary bottles that stand between the gun and the fort.
    while (static_cast<int>(big.size()) < positions - 2) big.push_back(1 + draws.Below(3));
    while (static_cast<int>(big.size()) < positions - 1) big.push_back(0);
    // One-wheel levels keep a single empty position, which is written as "0,0".
    std::vector<int> small{0};
    if (row.position == 2) {
        small.clear();
        for (int i = std::clamp(ReadRange(p["smallPositions"]).RoundAt(t), 2, 8); i > 0; --i)
            small.push_back(1 + draws.Below(2));
    }
    // On every other two-wheel level the fort sits on the small wheel.
    if (row.position == 2 && ordinal % 4 == 3) {
        // Two-wheel levels have odd ordinals, and this picks 3, 7, 11 and so on. The fort, kind 8,
        // replaces a random small bottle, and the big wheel's last slot gets an ordinary one.
        small[static_cast<std::size_t>(draws.Below(static_cast<int>(small.size())))] = 8;
        big.push_back(1);
    } else {
        big.push_back(8);
    }
    // Must follow the placing of the fort, or it would always stand at the end of the big wheel.
    // The small wheel needs no shuffle, as its fort position was already drawn.
    draws.Shuffle(big);
    row.positionAndItem = PositionsText(big) + "|" + PositionsText(small);

    for (int g = 0; g < gifts; ++g) {
        // Guns and the two props that help in a challenge; the infinite-bullets prop does not.
        static constexpr std::pair<int, int> choices[] = {{1, 0}, {0, 1}, {0, 2}, {1, 7}, {1, 1}, {1, 6}};
        // One type and number pair is written per gift. The 6 must match the length of `choices`.
        const auto [type, number] = choices[static_cast<std::size_t>(draws.Below(6))];
        row.boxRate += fmt::format("{}{},{}", g == 0 ? "" : ";", type, number);
    }
    return row;
}

void BuildChallenges(const Node& challenge, std::uint64_t seed, DateManager& tables) {
    const Node chapters = challenge["chapters"];
    // First pass: how many levels each mode has, so each mode's curve spans them all.
    std::map<char, int> total;
    for (std::size_t c = 0; c < chapters.Size(); ++c) {
        for (char letter : chapters.At(c).Str()) {
            // Every letter is checked here before any row is written, so the second pass can treat
            // whatever is not H, A, C or X as F.
            if (std::string_view("HACXF").find(letter) == std::string_view::npos) {
                chapters.At(c).Fail(fmt::format("unknown mode letter '{}' (H, A, C, X or F)", letter));
            }
            ++total[letter];
        }
    }
    std::map<char, int> seen;
    for (std::size_t c = 0; c < chapters.Size(); ++c) {
        const std::string letters = chapters.At(c).Str();
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const char letter = letters[i];
            // Counts the levels of this mode across all chapters, so a mode's curve continues from
            // one chapter into the next.
            const int ordinal = seen[letter]++;
            const double t = Progress(ordinal, total[letter]);
            // The digit follows the letter, not the table's number: X uses 4 and lands in
            // specalmode5, while F uses 5 and lands in specalmode4.
            const int digit = letter == 'H'   ? 1
                              : letter == 'A' ? 2
                              : letter == 'C' ? 3
                              : letter == 'X' ? 4
                                              : 5;
            // The second C level gets 3002. The scheme leaves room for 999 levels per mode before
            // the numbers run into the next digit.
            const int stageID = digit * 1000 + ordinal + 1;
            // Seeded by the stage number, not the chapter, so a level moved to another chapter
            // keeps its content while its place within its mode and that mode's total stay the
            // same.
            Draws draws(seed, ChallengeStream, static_cast<std::uint64_t>(stageID));

            Specailmodeconfig config;
            // Chapter 2, item 3 becomes 203, so a chapter can hold 99 items before its numbers
            // reach the next chapter's.
            config.ID = static_cast<int>(c + 1) * 100 + static_cast<int>(i + 1);
            config.stageID = stageID;
            config.item = static_cast<int>(i + 1);
            config.chapter = static_cast<int>(c + 1);
            // This row gives the level's place in its chapter; its stageID matches the ID of the
            // mode row added by the switch.
            tables.specailmodeconfigs.push_back(config);

            switch (letter) {
                case 'H':
                    tables.specalmode1.push_back(
                        BuildChoseHit(challenge["choseHit"], stageID, ordinal, t, draws));
                    break;
                case 'A':
                    tables.specalmode2.push_back(BuildAccurate(challenge["accurate"], stageID, t));
                    break;
                case 'C':
                    tables.specalmode3.push_back(BuildContinue(challenge["continue"], stageID, t, draws));
                    break;
                case 'X':
                    tables.specalmode5.push_back(BuildChaos(challenge["chaos"], stageID, t, draws));
                    break;
                default:
                    tables.specalmode4.push_back(BuildFort(challenge["fort"], stageID, ordinal, t, draws));
                    break;
            }
        }
    }
}

}  // namespace

DateManager BuildTables(const nlohmann::json& plan, const std::string& planName) {
    const Node root(plan, "", planName);
    const Node seedNode = root["seed"];
    // Parsed JSON stores a non-negative integer as unsigned, which is what this tests. A plan
    // built in code with a signed seed is refused even when the value is positive.
    if (!seedNode.Json().is_number_unsigned()) seedNode.Fail("expected a non-negative integer");
    const std::uint64_t seed = seedNode.Json().get<std::uint64_t>();
    DateManager tables;
    // Each part makes its own Draws from the seed, so none of the three depends on the others
    // having run first.
    tables.stagetables = BuildClassic(root["classic"], seed);
    tables.specialstables = BuildSpecial(root["special"], seed);
    BuildChallenges(root["challenge"], seed, tables);
    return tables;
}

DateManager BuildTablesFromFile(const std::filesystem::path& planFile) {
    std::ifstream in(planFile);
    if (!in) throw engine::DataError(fmt::format("{}: cannot read the plan", planFile.string()));
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json plan;
    try {
        plan = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        throw engine::DataError(fmt::format("{}: {}", planFile.string(), e.what()));
    }
    // Content errors name the bare file name followed by the JSON path, whereas the read and
    // syntax errors above give the full file path.
    return BuildTables(plan, planFile.filename().string());
}

}  // namespace zantrope::levels
