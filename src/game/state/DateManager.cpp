/*
 * Turns the level and challenge tables into C++ rows from JSON and back to text, driven by one
 * layout per table that pairs JSON keys with member pointers. Load fetches the document, FromJson
 * walks the layouts and reads row by row, and the result is shared until Resources hands out a
 * different document. Reading is strict: the first mismatch throws with its JSON path, and Load
 * turns that into a log entry and a null result. ToText walks the same layouts, so both directions
 * agree on names and order. The remaining functions are lookups that turn a stageID or level
 * number into a mode, a table number or an index.
 */
#include "game/state/DateManager.h"

#include "engine/base/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <string_view>
#include <variant>

namespace zantrope {
namespace {

// One column: its name and the row field it fills. Reading and writing walk the
// same list, so the file's key order is the declared column order.
template <typename Row>
struct Column {
    // Matched against the JSON key by exact, case-sensitive text, so its spelling has to be the
    // file's spelling.
    const char* name;
    // The alternative held here also fixes which JSON type the cell must have: integer, boolean or
    // string.
    std::variant<int Row::*, bool Row::*, std::string Row::*> field;
};

// Ties a table's JSON name to the DateManager vector that holds its rows, as a member pointer, so
// one template can read or write any of the tables.
template <typename Row>
struct TableLayout {
    const char* name;
    std::vector<Row> DateManager::*rows;
    std::vector<Column<Row>> columns;
};

// Built on the first call and shared afterwards, so the returned reference stays valid while the
// program runs. A new field in the row struct is neither read nor written until it has an entry
// here.
const TableLayout<Stagetable>& StagetableLayout() {
    static const TableLayout<Stagetable> layout{"stagetables",
                                                &DateManager::stagetables,
                                                {{"ID", &Stagetable::ID},
                                                 {"name", &Stagetable::name},
                                                 {"type", &Stagetable::type},
                                                 {"position", &Stagetable::position},
                                                 {"spinRateAndOritation", &Stagetable::spinRateAndOritation},
                                                 {"target", &Stagetable::target},
                                                 {"originalBullet", &Stagetable::originalBullet},
                                                 {"getBullet", &Stagetable::getBullet},
                                                 {"box", &Stagetable::box},
                                                 {"line", &Stagetable::line},
                                                 {"gunRate", &Stagetable::gunRate}}};
    return layout;
}

// The first key here is lower-case "id", unlike the "ID" of the other tables; swapping the case
// would make ReadRow reject the row as having an unknown column.
const TableLayout<Specialstagetable>& SpecialstagetableLayout() {
    static const TableLayout<Specialstagetable> layout{
        "specialstables",
        &DateManager::specialstables,
        {{"id", &Specialstagetable::id},
         {"type", &Specialstagetable::type},
         {"position", &Specialstagetable::position},
         {"target", &Specialstagetable::target},
         {"power", &Specialstagetable::power},
         {"healthy", &Specialstagetable::healthy},
         {"guns", &Specialstagetable::guns},
         {"hittedItem", &Specialstagetable::hittedItem},
         {"weaponCoefficient", &Specialstagetable::weaponCoefficient}}};
    return layout;
}

const TableLayout<Specailmodeconfig>& SpecailmodeconfigLayout() {
    static const TableLayout<Specailmodeconfig> layout{"specailmodeconfigs",
                                                       &DateManager::specailmodeconfigs,
                                                       {{"ID", &Specailmodeconfig::ID},
                                                        {"stageID", &Specailmodeconfig::stageID},
                                                        {"item", &Specailmodeconfig::item},
                                                        {"chapter", &Specailmodeconfig::chapter},
                                                        {"ispast", &Specailmodeconfig::ispast}}};
    return layout;
}

const TableLayout<Specalmode1>& Specalmode1Layout() {
    static const TableLayout<Specalmode1> layout{"specalmode1",
                                                 &DateManager::specalmode1,
                                                 {{"ID", &Specalmode1::ID},
                                                  {"rotary", &Specalmode1::rotary},
                                                  {"tags", &Specalmode1::tags},
                                                  {"speed", &Specalmode1::speed},
                                                  {"condition", &Specalmode1::condition}}};
    return layout;
}

const TableLayout<Specalmode2>& Specalmode2Layout() {
    static const TableLayout<Specalmode2> layout{"specalmode2",
                                                 &DateManager::specalmode2,
                                                 {{"ID", &Specalmode2::ID},
                                                  {"power", &Specalmode2::power},
                                                  {"tag", &Specalmode2::tag},
                                                  {"misstag", &Specalmode2::misstag}}};
    return layout;
}

const TableLayout<Specalmode3>& Specalmode3Layout() {
    static const TableLayout<Specalmode3> layout{"specalmode3",
                                                 &DateManager::specalmode3,
                                                 {{"ID", &Specalmode3::ID},
                                                  {"rotary", &Specalmode3::rotary},
                                                  {"tags", &Specalmode3::tags},
                                                  {"speed", &Specalmode3::speed}}};
    return layout;
}

const TableLayout<Specalmode4>& Specalmode4Layout() {
    static const TableLayout<Specalmode4> layout{"specalmode4",
                                                 &DateManager::specalmode4,
                                                 {{"ID", &Specalmode4::ID},
                                                  {"hits", &Specalmode4::hits},
                                                  {"time", &Specalmode4::time},
                                                  {"position", &Specalmode4::position},
                                                  {"boxRate", &Specalmode4::boxRate},
                                                  {"positionAndItem", &Specalmode4::positionAndItem}}};
    return layout;
}

const TableLayout<Specalmode5>& Specalmode5Layout() {
    static const TableLayout<Specalmode5> layout{"specalmode5",
                                                 &DateManager::specalmode5,
                                                 {{"ID", &Specalmode5::ID},
                                                  {"speed", &Specalmode5::speed},
                                                  {"tags", &Specalmode5::tags},
                                                  {"bulls", &Specalmode5::bulls}}};
    return layout;
}

// Calls f on every table layout in the order of DateManager's fields.
template <typename F>
void ForEachTable(F&& f) {
    // Each call passes a different TableLayout type, so f has to be generic, such as a lambda
    // taking const auto&. A table left out here would be rejected as unknown by FromJson and
    // skipped by ToText.
    f(StagetableLayout());
    f(SpecialstagetableLayout());
    f(SpecailmodeconfigLayout());
    f(Specalmode1Layout());
    f(Specalmode2Layout());
    f(Specalmode3Layout());
    f(Specalmode4Layout());
    f(Specalmode5Layout());
}

// Being noreturn, it lets callers use an iterator or value straight after their check. A message
// reads file, path, reason, for example with the path "/stagetables/0/target"; an empty path,
// meaning the whole document, prints as "/".
[[noreturn]] void Fail(const std::string& fileName, const std::string& path, std::string_view what) {
    throw engine::DataError(fmt::format("{}: {}: {}", fileName, path.empty() ? "/" : path, what));
}

// Works in two passes: the first refuses keys the layout doesn't know, the second demands each
// layout column. Together they make a row's keys exactly the column set, so no field silently
// keeps its default.
template <typename Row>
Row ReadRow(const nlohmann::json& j, const TableLayout<Row>& layout, const std::string& fileName,
            const std::string& path) {
    if (!j.is_object()) Fail(fileName, path, "expected an object (one row)");
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const Column<Row>& column : layout.columns) known = known || key == column.name;
        if (!known) Fail(fileName, path + "/" + key, fmt::format("unknown column of {}", layout.name));
    }
    Row row;
    for (const Column<Row>& column : layout.columns) {
        const std::string cellPath = path + "/" + column.name;
        auto it = j.find(column.name);
        if (it == j.end()) Fail(fileName, cellPath, "missing column");
        const nlohmann::json& cell = *it;
        // The visitor is instantiated once per kind of member pointer, and if constexpr keeps just
        // the branch that fits T, since the other assignments need not compile for that type.
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(row.*member)>;
                if constexpr (std::is_same_v<T, int>) {
                    // True for signed and unsigned integers alike, but false for a number written
                    // as 3.0, which the parser stores as floating point.
                    if (!cell.is_number_integer()) Fail(fileName, cellPath, "expected an integer");
                    // Unsigned JSON numbers above INT64_MAX read back as negative; check both forms.
                    if (cell.is_number_unsigned()
                            ? cell.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
                            : (cell.get<std::int64_t>() < INT_MIN || cell.get<std::int64_t>() > INT_MAX)) {
                        // For example 2147483647 is accepted and 2147483648 ends up here.
                        Fail(fileName, cellPath, "integer out of range");
                    }
                    // The cast can't lose anything, because the value has already been shown to
                    // fit an int.
                    row.*member = static_cast<int>(cell.get<std::int64_t>());
                } else if constexpr (std::is_same_v<T, bool>) {
                    if (!cell.is_boolean()) Fail(fileName, cellPath, "expected true or false");
                    row.*member = cell.get<bool>();
                } else {
                    if (!cell.is_string()) Fail(fileName, cellPath, "expected a string");
                    row.*member = cell.get<std::string>();
                }
            },
            column.field);
    }
    return row;
}

// Builds the text by hand because a default nlohmann::json object sorts its keys, which would lose
// the column order. `last` leaves out the comma after the closing bracket, as JSON allows none
// there.
template <typename Row>
void WriteTable(std::string& out, const DateManager& tables, const TableLayout<Row>& layout, bool last) {
    const std::vector<Row>& rows = tables.*layout.rows;
    out += fmt::format("  \"{}\": [", layout.name);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The separator goes in front of each row after the first, so no comma trails the last
        // one.
        out += i == 0 ? "\n    {" : ",\n    {";
        bool firstCell = true;
        for (const Column<Row>& column : layout.columns) {
            out += firstCell ? "" : ", ";
            firstCell = false;
            // dump() adds the quotes and escapes, here and for string cells below.
            out += nlohmann::json(column.name).dump();
            out += ": ";
            std::visit([&](auto member) { out += nlohmann::json(rows[i].*member).dump(); }, column.field);
        }
        out += "}";
    }
    // An empty table stays on one line as [].
    out += rows.empty() ? "]" : "\n  ]";
    out += last ? "\n" : ",\n";
}

}  // namespace

// Table names are checked before any row is read, so a misspelled table is reported as unknown
// rather than as a missing one. The tables are filled in a local object, so a throw part-way
// leaves the caller with nothing half read.
DateManager DateManager::FromJson(const nlohmann::json& j, const std::string& fileName) {
    if (!j.is_object()) Fail(fileName, "", "expected an object with one member per table");
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        bool known = false;
        ForEachTable([&](const auto& layout) { known = known || key == layout.name; });
        if (!known) Fail(fileName, "/" + key, "unknown table");
    }
    DateManager tables;
    ForEachTable([&](const auto& layout) {
        const std::string path = std::string("/") + layout.name;
        auto it = j.find(layout.name);
        if (it == j.end()) Fail(fileName, path, "missing table");
        if (!it->is_array()) Fail(fileName, path, "expected an array of rows");
        // The member pointer selects the vector that belongs to this layout.
        auto& rows = tables.*layout.rows;
        rows.reserve(it->size());
        for (std::size_t i = 0; i < it->size(); ++i) {
            // The row's zero-based index becomes part of the path, so the third row of the first
            // table is reported as /stagetables/2.
            rows.push_back(ReadRow((*it)[i], layout, fileName, path + "/" + std::to_string(i)));
        }
    });
    return tables;
}

std::string DateManager::ToText() const {
    std::string out = "{\n";
    int index = 0;
    ForEachTable([&](const auto& layout) {
        ++index;
        // index counts from 1, so 8 marks the eighth and last layout of ForEachTable. The two must
        // change together, or the commas between tables come out wrong and the text no longer
        // parses.
        WriteTable(out, *this, layout, index == 8);
    });
    out += "}\n";
    return out;
}

std::shared_ptr<const DateManager> DateManager::Load() {
    // Keyed by the parsed file Resources hands out, so a cleared resource cache
    // or a new assets root reloads, and everything else shares one set of tables.
    static std::shared_ptr<const nlohmann::json> source;
    // Holding `source` as well keeps the old document alive, so a new one can't reuse its address
    // and pass for it in the pointer comparison below.
    static std::shared_ptr<const DateManager> tables;
    try {
        std::shared_ptr<const nlohmann::json> json = engine::Resources::LoadJson(ResourcePath);
        // Compares addresses, not contents.
        if (tables && json == source) return tables;
        const std::string fileName = engine::Resources::DisplayName(engine::Resources::Resolve(ResourcePath));
        // Makes a new object instead of changing the old one, so holders of earlier tables keep
        // them unchanged. If FromJson throws, both statics keep their values and the next call
        // tries again.
        tables = std::make_shared<const DateManager>(FromJson(*json, fileName));
        source = std::move(json);
        return tables;
    } catch (const std::exception& e) {
        // Null is returned even when earlier tables are still cached. LazyTables keeps that null
        // and doesn't call Load again.
        engine::Log::Error("{}", e.what());
        return nullptr;
    }
}

// std::to_string never gives empty text, so text[0] exists. 203 gives '2' and Accurate; 0 gives
// '0' and a negative number gives '-', both None.
ChallengeMode DateManager::ModeOf(int stageID) {
    const std::string text = std::to_string(stageID);
    switch (text[0]) {
        case '1':
            return ChallengeMode::ChoseHit;
        case '2':
            return ChallengeMode::Accurate;
        case '3':
            return ChallengeMode::Continue;
        case '4':
            return ChallengeMode::Chaos;
        case '5':
            return ChallengeMode::Fort;
        default:
            return ChallengeMode::None;
    }
}

// A stageID of 41 is Chaos and gives 5, while 52 is Fort and gives 4; returning the enum's own
// value would swap these two.
int DateManager::ModeTableOf(int stageID) {
    switch (ModeOf(stageID)) {
        case ChallengeMode::ChoseHit:
            return 1;
        case ChallengeMode::Accurate:
            return 2;
        case ChallengeMode::Continue:
            return 3;
        case ChallengeMode::Chaos:
            return 5;
        case ChallengeMode::Fort:
            return 4;
        case ChallengeMode::None:
            break;
    }
    return 0;
}

// The first digit picks the table, but the row's ID must equal the whole number: 41 is looked up
// as ID 41 in specalmode5. Table number 0 falls to the default and gives false.
bool DateManager::HasModeRow(int stageID) const {
    switch (ModeTableOf(stageID)) {
        case 1:
            return FindSpecalmode1(stageID) != nullptr;
        case 2:
            return FindSpecalmode2(stageID) != nullptr;
        case 3:
            return FindSpecalmode3(stageID) != nullptr;
        case 4:
            return FindSpecalmode4(stageID) != nullptr;
        case 5:
            return FindSpecalmode5(stageID) != nullptr;
        default:
            return false;
    }
}

// Level 4, the fifth, gives 5 / 5 - 1 = 0, level 9 gives 1, and level 5 gives -1. The index isn't
// compared with the size of specialstables, so that check is left to the caller.
int DateManager::SpecialIndexAfter(int level) {
    // Without the sign test, level -6 would pass the remainder test, as -5 % 5 is 0, and return -2
    // instead of -1.
    if (level <= 0 || (level + 1) % 5 != 0) return -1;
    return (level + 1) / 5 - 1;
}

}  // namespace zantrope
