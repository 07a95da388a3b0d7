/*
 * Writes the player's saved values and the local board to a JSON file, and reads such a file back.
 * Keys() is the shared list: Values exports by it, Parse checks by it and Apply writes by it, so a
 * key missing there does not travel. Import reads, parses, writes the backup and only then
 * applies, so a refused file or a failed backup leaves the store as it was. Place decides where
 * the file lives when the caller has no path of its own.
 */
#include "game/state/SavesFile.h"

#include "engine/audio/AudioMix.h"
#include "engine/data/WholeFile.h"
#include "game/bridge/DesktopHost.h"
#include "game/bridge/Leaderboard.h"
#include "engine/base/Log.h"
#include "engine/prefs/Accessibility.h"
#include "engine/prefs/Prefs.h"
#include "game/challenge/ChallengeProgress.h"
#include "game/state/Achievements.h"
#include "game/state/DailyChallenge.h"
#include "game/state/DateManager.h"
#include "game/state/GameOption.h"
#include "game/state/Localisation.h"
#include "game/state/PlayerSaver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace zantrope::SavesFile {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The chapters' "passed" marks carry the chapter's number; the catalogue has far fewer.
constexpr int kChapters = 100;

// The place set by SetPlace, shared with Place; empty until one is chosen.
fs::path& ChosenPlace() {
    static fs::path place;
    return place;
}

// "line 3, column 7" of a byte offset, for a message a player can act on.
std::string PlaceOf(const std::string& text, size_t byte) {
    int line = 1, column = 1;
    for (size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("line {}, column {}", line, column);
}

// Nothing in a saves file nests deeper than its "values" object.
struct TooDeep {};

// Used for both export and import. `why` is set only on refusal, and is worded to follow on from
// the caller's message.
bool Fits(const Key& key, const json& v, std::string& why) {
    switch (key.kind) {
        case Kind::Whole:
            // The type is tested first because reading a number from another type throws. An
            // unsigned value too big for long long turns negative and fails the lower bound.
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > key.max) {
                why = fmt::format("should be a whole number from 0 to {}", key.max);
                return false;
            }
            return true;
        case Kind::Flag:
            if (!v.is_number_integer() || (v.get<long long>() != 0 && v.get<long long>() != 1)) {
                why = "should be 0 or 1";
                return false;
            }
            return true;
        case Kind::Fraction:
            // NaN would slip past both comparisons, so finiteness is tested on its own. Whole 0
            // and 1 are accepted as well.
            if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 ||
                v.get<double>() > 1) {
                why = "should be a number from 0 to 1";
                return false;
            }
            return true;
        case Kind::Day:
            if (!v.is_string() || !CalendarDay::Parse(v.get<std::string>())) {
                why = "should be a day written YYYY-MM-DD";
                return false;
            }
            return true;
        case Kind::Language:
            // A value that is not a string drops through to the same refusal as an unknown name.
            if (v.is_string())
                for (const Localisation::Shipped& shipped : Localisation::ShippedLanguages())
                    if (engine::LanguageName(shipped.language) == v.get<std::string>()) return true;
            why = "should name a language the game has words for";
            return false;
    }
    return false;
}

// The desktop's own board of ten; none on a phone, whose host keeps its board.
zantrope::Leaderboard* LocalBoard() {
    // With no host, or a host of another kind, the cast gives null and so does this function;
    // callers then leave the board out.
    auto* desktop = dynamic_cast<zantrope::DesktopHost*>(engine::Host::Current());
    return desktop ? &desktop->Board() : nullptr;
}

// "2026-12-23T12:45:00Z", a real moment, or nullopt.
std::optional<zantrope::Leaderboard::Clock::time_point> BoardTime(const std::string& text) {
    namespace c = std::chrono;
    std::optional<CalendarDay> day = CalendarDay::Parse(text.substr(0, 10));
    // Reads two digits at `at` and checks them against `max`, refusing rather than reading past
    // the end.
    auto two = [&](size_t at, int max, int& out) {
        if (at + 2 > text.size() || !std::isdigit(static_cast<unsigned char>(text[at])) ||
            !std::isdigit(static_cast<unsigned char>(text[at + 1])))
            return false;
        out = (text[at] - '0') * 10 + (text[at + 1] - '0');
        return out <= max;
    };
    int h = 0, m = 0, s = 0;
    // The length is tested before any character is indexed, so short text stops there. Hour 24 and
    // second 60 are refused.
    if (!day || text.size() != 20 || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
        text[19] != 'Z' || !two(11, 23, h) || !two(14, 59, m) || !two(17, 59, s))
        return std::nullopt;
    // The day number is taken as days since 1970-01-01, the epoch of sys_days, and the time of day
    // is added to it.
    return c::sys_days{c::days{day->DayNumber()}} + c::hours{h} + c::minutes{m} + c::seconds{s};
}

}  // namespace

std::vector<Key> Keys() {
    using K = Kind;
    // The snapshot of a running classic level and the prop counters are not listed here, so an
    // export leaves them out.
    std::vector<Key> keys = {
        {PlayerSaver::BESTSCORD, K::Whole},
        {PlayerSaver::CAN_CHALLENGE, K::Flag},
        {PlayerSaver::MUSIC, K::Flag},
        {PlayerSaver::SOUND, K::Flag},
        {DailyChallenge::DATE_KEY, K::Day},
        {DailyChallenge::BEST_KEY, K::Whole},
        {DailyChallenge::STREAK_KEY, K::Whole},
        {GameOption::MusicKey, K::Flag},
        {GameOption::AudioKey, K::Flag},
        {GameOption::VibrateKey, K::Flag},
        {GameOption::SleepSettingKey, K::Flag},
        {GameOption::RelaxedKey, K::Flag},
        {GameOption::LeftHandedKey, K::Flag},
        {GameOption::LanguageKey, K::Language},
        {engine::AudioMix::kMusicKey, K::Fraction},
        {engine::AudioMix::kEffectsKey, K::Fraction},
        {engine::AudioMix::kMuteKey, K::Flag},
        {engine::Accessibility::kReduceMotionKey, K::Flag},
    };
    // The prefix is not a key by itself; this adds DOPASSANIM0 to DOPASSANIM99.
    for (int chapter = 0; chapter < kChapters; ++chapter)
        keys.push_back({PlayerSaver::DOPASSANIM + std::to_string(chapter), K::Flag});
    // When the tables do not load, the challenge keys are absent: an export omits them and an
    // import counts them as skipped.
    if (std::shared_ptr<const DateManager> tables = DateManager::Load()) {
        std::set<int> stages;
        for (const Specailmodeconfig& row : tables->specailmodeconfigs) {
            keys.push_back({ChallengeProgress::PassedKey(row.ID), K::Flag});
            keys.push_back({ChallengeProgress::UnlockKey(row.ID), K::Flag});
            // Several rows can share a stage, and insert reports true only for the first, so each
            // stage gets one key.
            if (stages.insert(row.stageID).second)
                keys.push_back({ChallengeProgress::LoseKey(row.stageID), K::Whole});
        }
    }
    std::set<std::string> totals;
    for (const AchievementDef& def : Achievements::Book()) {
        keys.push_back({Achievements::UnlockKey(def.id), K::Flag});
        // Achievements that count the same total share one key.
        if (Achievements::IsTotal(def.stat) && totals.insert(def.stat).second)
            keys.push_back({Achievements::TotalKey(def.stat), K::Whole});
    }
    // A table naming a level twice must not make its key twice.
    std::set<std::string> seen;
    // The first entry with a name stays, since insert fails for the later ones.
    std::erase_if(keys, [&](const Key& k) { return !seen.insert(k.name).second; });
    return keys;
}

json Values(const engine::Prefs& prefs) {
    json values = json::object();
    for (const Key& key : Keys()) {
        // A value that was not stored is left out rather than written as a default, so importing
        // the file does not touch it on the other side.
        if (!prefs.HasKey(key.name)) continue;
        json v;
        switch (key.kind) {
            case Kind::Whole:
            case Kind::Flag:
                v = prefs.GetInt(key.name);
                break;
            case Kind::Fraction:
                // A volume may have been stored as a whole 0 or 1.
                v = prefs.GetFloat(key.name, static_cast<float>(prefs.GetInt(key.name, 1)));
                break;
            case Kind::Day:
            case Kind::Language:
                v = prefs.GetString(key.name);
                break;
        }
        // A damaged store's value stays behind rather than spoil the file.
        std::string why;
        // This is the test Parse applies, so an export does not write a value that an import would
        // refuse.
        if (Fits(key, v, why))
            values[key.name] = std::move(v);
        else
            engine::Log::Warning("saves: \"{}\" is not exported: the stored value {}", key.name, why);
    }
    return values;
}

std::string Text(const engine::Prefs& prefs) {
    // What the file is comes first, for a reader who opens it.
    nlohmann::ordered_json file = {
        {"format", Format},
        {"version", Version},
        {"saved", zantrope::Leaderboard::DateText(zantrope::Leaderboard::Clock::now())},
        {"values", Values(prefs)}};
    // Without a local board the file has no "board" at all, which Parse accepts.
    if (const zantrope::Leaderboard* board = LocalBoard()) {
        file["board"] = json::array();
        for (const auto& e : board->Entries())
            file["board"].push_back({{"score", e.score}, {"date", e.date}});
    }
    return file.dump(2) + "\n";
}

bool Export(const engine::Prefs& prefs, const fs::path& file, std::string& error) {
    if (!file.parent_path().empty()) {
        std::error_code ec;
        // The error code only keeps this from throwing; if the folder could not be made, the write
        // that follows fails and reports it.
        fs::create_directories(file.parent_path(), ec);
    }
    return engine::WholeFile::Write(file, Text(prefs), error);
}

std::optional<Checked> Parse(const std::string& text, const std::string& fileName, std::string& error) {
    json doc;
    try {
        doc = json::parse(text, [](int depth, json::parse_event_t, json&) {
            // The root counts as depth 0, so the score and date of a board entry sit at depth 3,
            // the deepest a saves file needs. Anything inside one of those arrives at depth 4 and
            // stops the parse before a deep tree is built.
            if (depth > 3) throw TooDeep{};
            return true;
        });
    } catch (const json::parse_error& e) {
        error = fmt::format("{}: {}: not a readable saves file (damaged or cut short)", fileName,
                            PlaceOf(text, e.byte));
        return std::nullopt;
    } catch (const TooDeep&) {
        error = fmt::format("{}: not a saves file (it nests deeper than one holds)", fileName);
        return std::nullopt;
    }
    // The object test comes first because `value` throws on anything else. A missing format
    // becomes null, which does not match.
    if (!doc.is_object() || doc.value("format", json()) != Format) {
        error = fmt::format("{}: not a Zantrope saves file (\"format\" is not \"{}\")", fileName, Format);
        return std::nullopt;
    }
    // `value` returns a temporary here; the const reference keeps it alive to the end of the
    // function.
    const json& version = doc.value("version", json());
    if (!version.is_number_integer() || version.get<long long>() < 1) {
        error = fmt::format("{}: \"version\": should be a whole number from 1", fileName);
        return std::nullopt;
    }
    if (version.get<long long>() > Version) {
        error =
            fmt::format("{}: written by a newer version of the game (saves version {}; this one reads {})",
                        fileName, version.get<long long>(), Version);
        return std::nullopt;
    }
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) {
        error = fmt::format("{}: \"values\": missing, or not an object of saved values", fileName);
        return std::nullopt;
    }
    std::map<std::string, Key, std::less<>> known;
    // The map's key is copied from the name before the Key is moved, as a pair builds its first
    // member first.
    for (Key& key : Keys()) known.emplace(key.name, std::move(key));
    Checked checked{json::object(), 0, {}};
    for (const auto& [name, v] : values->items()) {
        auto key = known.find(name);
        if (key == known.end()) {
            // An unknown key is counted and passed over, while a bad value under a known key
            // refuses the whole file.
            ++checked.skipped;
            continue;
        }
        std::string why;
        if (!Fits(key->second, v, why)) {
            error = fmt::format("{}: \"values\" / \"{}\": {} (it holds {})", fileName, name, why, v.dump());
            return std::nullopt;
        }
        checked.values[name] = v;
    }
    if (auto board = doc.find("board"); board != doc.end()) {
        // A board holds ten; a file of more is not one this game wrote.
        if (!board->is_array() || board->size() > zantrope::Leaderboard::kSize) {
            error = fmt::format("{}: \"board\": should be a list of at most {} scores", fileName,
                                zantrope::Leaderboard::kSize);
            return std::nullopt;
        }
        for (size_t i = 0; i < board->size(); ++i) {
            const json& e = (*board)[i];
            // An entry that is not an object yields null for both fields, so it fails the checks
            // below and gets the same message.
            const json score = e.is_object() ? e.value("score", json()) : json();
            const json date = e.is_object() ? e.value("date", json()) : json();
            // The upper limit is below the largest 32-bit int, 2147483647, so the conversion to
            // int further down cannot overflow. Checking the date here is what lets Import
            // dereference BoardTime without a test.
            if (!score.is_number_integer() || score.get<long long>() < 0 ||
                score.get<long long>() > 2000000000 || !date.is_string() ||
                !BoardTime(date.get<std::string>())) {
                error = fmt::format(
                    "{}: \"board\" / {}: should be {{\"score\": a whole number, \"date\": "
                    "\"YYYY-MM-DDTHH:MM:SSZ\"}}",
                    fileName, i);
                return std::nullopt;
            }
            checked.board.push_back({score.get<int>(), date.get<std::string>()});
        }
    }
    return checked;
}

// Expects values that have passed Parse, since the conversions throw on a wrong type. It merges: a
// key that is not in `values` keeps what the store already holds.
void Apply(engine::Prefs& prefs, const json& values) {
    std::map<std::string, Kind, std::less<>> kinds;
    for (const Key& key : Keys()) kinds.emplace(key.name, key.kind);
    for (const auto& [name, v] : values.items()) {
        auto kind = kinds.find(name);
        if (kind == kinds.end()) continue;
        switch (kind->second) {
            case Kind::Whole:
            case Kind::Flag:
                prefs.SetInt(name, v.get<int>());
                break;
            case Kind::Fraction:
                prefs.SetFloat(name, v.get<float>());
                break;
            case Kind::Day:
            case Kind::Language:
                prefs.SetString(name, v.get<std::string>());
                break;
        }
    }
    // Commits the whole import at once, after the last value is set.
    prefs.Save();
    // The volumes live in the mixer between launches' reads.
    engine::AudioMix::Load(prefs);
}

std::optional<Imported> Import(engine::Prefs& prefs, const fs::path& file, const fs::path& backup,
                               std::string& error) {
    std::optional<std::string> text = engine::WholeFile::Read(file, MaxBytes, error);
    if (!text) return std::nullopt;
    std::optional<Checked> checked = Parse(*text, file.string(), error);
    if (!checked) return std::nullopt;
    // An empty backup path means no copy is wanted. Otherwise the copy must succeed before
    // anything is changed, so the old values can be brought back.
    if (!backup.empty()) {
        std::string why;
        if (!Export(prefs, backup, why)) {
            error = "the saves on this device could not be kept aside first, so nothing was imported: " + why;
            return std::nullopt;
        }
    }
    Apply(prefs, checked->values);
    int scores = 0;
    if (zantrope::Leaderboard* board = LocalBoard()) {
        for (const BoardEntry& e : checked->board) {
            const zantrope::Leaderboard::Entry entry{e.score, e.date};
            const auto& now = board->Entries();
            // Skipping an entry the board already holds means that importing the same file twice
            // does not double its scores.
            if (std::find(now.begin(), now.end(), entry) != now.end()) continue;
            // Counted only when Add returns true, so the number reported can be lower than the
            // number of scores in the file.
            if (board->Add(e.score, *BoardTime(e.date))) ++scores;
        }
    }
    if (checked->skipped > 0)
        engine::Log::Warning("saves: {} keys of {} are not known to this version and were left out",
                             checked->skipped, file.string());
    return Imported{static_cast<int>(checked->values.size()), checked->skipped, scores};
}

void SetPlace(fs::path file) {
    ChosenPlace() = std::move(file);
}

// The chosen place wins, then the home folder, then the folder of the preference store. The result
// is empty when the store has no file either.
fs::path Place() {
    if (!ChosenPlace().empty()) return ChosenPlace();
    if (fs::path home = HomePlace(); !home.empty()) return home;
    // A phone names no home: the saves' own folder.
    const fs::path& saves = engine::Prefs::Current().File();
    return saves.empty() ? fs::path() : saves.parent_path() / FileName;
}

fs::path HomePlace() {
    const char* home = std::getenv("HOME");
#if defined(_WIN32)
    // HOME wins here too when it is set; this is read only without it.
    if (!home) home = std::getenv("USERPROFILE");
#endif
    // An empty variable counts as unset; otherwise the path would become relative to the working
    // folder.
    if (!home || !*home) return {};
    std::error_code ec;
    fs::path documents = fs::path(home) / "Documents";
    // With the error code, a folder that cannot be examined counts as absent instead of throwing,
    // and the file goes straight into the home folder.
    return (fs::is_directory(documents, ec) ? documents : fs::path(home)) / FileName;
}

}  // namespace zantrope::SavesFile
