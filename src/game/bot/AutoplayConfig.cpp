/*
 * Reads the bot's settings from a JSON file and checks each value as it goes. Load walks the keys
 * that are present and hands each value to a Reader check, which either returns it converted or
 * throws a DataError naming the file and the place. The first bad value ends the load, so a caller
 * gets a complete configuration or none.
 */
#include "game/bot/AutoplayConfig.h"

#include "engine/data/DataError.h"
#include "engine/data/Resources.h"

#include <nlohmann/json.hpp>

namespace zantrope {
namespace {

using nlohmann::json;

// The place is passed along as a path such as /props/1/chance, which points at the second prop's
// chance.
struct Reader {
    std::string file;

    // Does not return, so the code after a failed check can rely on the value having the right
    // shape.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw engine::DataError(file + ": " + where + ": " + what);
    }
    float Number(const json& j, const std::string& where) const {
        if (!j.is_number()) Fail(where, "expected a number");
        return j.get<float>();
    }
    float Fraction(const json& j, const std::string& where) const {
        float v = Number(j, where);
        if (v < 0 || v > 1) Fail(where, "expected a number from 0 to 1");
        return v;
    }
    AutoplayConfig::Range Range(const json& j, const std::string& where) const {
        if (!j.is_array() || j.size() != 2) Fail(where, "expected [min, max]");
        // The ends extend the path, so a bad minimum is reported at /buttonDelay/0. Equal ends are
        // allowed and give a fixed value.
        AutoplayConfig::Range r{Number(j[0], where + "/0"), Number(j[1], where + "/1")};
        if (r.min < 0 || r.max < r.min) Fail(where, "expected 0 <= min <= max");
        return r;
    }
    std::string Text(const json& j, const std::string& where) const {
        // The type is tested first, because get would throw the JSON library's own exception on a
        // non-string.
        if (!j.is_string() || j.get<std::string>().empty()) Fail(where, "expected a button name");
        return j.get<std::string>();
    }
};

}  // namespace

AutoplayConfig AutoplayConfig::Load(const std::string& path) {
    // This pointer keeps the document alive for the references taken into it below.
    std::shared_ptr<const json> doc = engine::Resources::LoadJson(path);
    Reader r{engine::Resources::DisplayName(engine::Resources::Resolve(path))};
    const json& j = *doc;
    if (!j.is_object()) r.Fail("/", "expected an object");
    // Settings absent from the file keep the defaults of the struct.
    AutoplayConfig c;
    // Going through the file's keys, instead of asking for known ones, is what lets a misspelt
    // name be caught. The library keeps object keys sorted, so with several mistakes the first
    // reported need not be the first in the file.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string key = it.key(), at = "/" + key;
        const json& v = it.value();
        if (key == "defaultSkill") {
            c.defaultSkill = r.Fraction(v, at);
        } else if (key == "buttons") {
            if (!v.is_array()) r.Fail(at, "expected a list of button names");
            // List order is kept, and the bot reads it as priority.
            for (size_t i = 0; i < v.size(); ++i)
                c.buttons.push_back(r.Text(v[i], at + "/" + std::to_string(i)));
        } else if (key == "props") {
            if (!v.is_array()) r.Fail(at, "expected a list");
            for (size_t i = 0; i < v.size(); ++i) {
                const std::string pat = at + "/" + std::to_string(i);
                const json& p = v[i];
                // All three keys must be known to exist before they are read: indexing a const
                // JSON object with a missing key is undefined.
                if (!p.is_object() || !p.contains("button") || !p.contains("when") || !p.contains("chance"))
                    r.Fail(pat, "expected {\"button\", \"when\", \"chance\"}");
                PropRule rule;
                rule.button = r.Text(p["button"], pat + "/button");
                const json& when = p["when"];
                // A value that is not a string equals none of these names and ends in the same
                // error as an unknown word.
                if (when == "levelStart")
                    rule.when = PropRule::When::LevelStart;
                else if (when == "fewBullets")
                    rule.when = PropRule::When::FewBullets;
                else if (when == "lastBullets")
                    rule.when = PropRule::When::LastBullets;
                else
                    r.Fail(pat + "/when", "expected \"levelStart\", \"fewBullets\" or \"lastBullets\"");
                rule.chance = r.Fraction(p["chance"], pat + "/chance");
                c.props.push_back(rule);
            }
        } else if (key == "firePoints") {
            // An empty list is an error, while leaving the key out selects the default point at
            // the end.
            if (!v.is_array() || v.empty()) r.Fail(at, "expected a list of [x, y] points");
            for (size_t i = 0; i < v.size(); ++i) {
                const std::string pat = at + "/" + std::to_string(i);
                if (!v[i].is_array() || v[i].size() != 2) r.Fail(pat, "expected [x, y]");
                c.firePoints.push_back({r.Number(v[i][0], pat + "/0"), r.Number(v[i][1], pat + "/1")});
            }
        } else if (key == "buttonDelay") {
            c.buttonDelay = r.Range(v, at);
        } else if (key == "holdFrames") {
            c.holdFrames = r.Range(v, at);
            // Range accepts a minimum of 0, so [0, 3] passes there and is refused here.
            if (c.holdFrames.min < 1) r.Fail(at, "a tap lasts at least 1 frame");
        } else if (key == "shotGap") {
            c.shotGap = r.Number(v, at);
        } else if (key == "aimMargin") {
            c.aimMargin = r.Number(v, at);
        } else if (key == "declineChance") {
            c.declineChance = r.Fraction(v, at);
        } else if (key == "mistimeChance") {
            c.mistimeChance = r.Fraction(v, at);
        } else if (key == "mistimeFrames") {
            c.mistimeFrames = r.Range(v, at);
        } else if (key == "stuckPresses") {
            // Fractions are cut off, so 2.9 becomes 2.
            c.stuckPresses = static_cast<int>(r.Number(v, at));
        } else {
            r.Fail(at, "unknown setting");
        }
    }
    // Gives the bot at least one point to fire from, whatever the file leaves out.
    if (c.firePoints.empty()) c.firePoints.push_back({540, 1250});
    return c;
}

}  // namespace zantrope
