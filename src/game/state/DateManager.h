#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace zantrope {

// Classic level, one row per level; looked up by index (GameInstance.Level).
struct Stagetable {
    int ID = 0;
    std::string name;
    int type = 0;      // 0 normal, 1 boss, 2 crazy and 3 throw layouts from the special row of the same index
    int position = 0;  // 2: the small wheel is used too
    std::string spinRateAndOritation;  // not read by the wheels
    std::string target;                // "kind,count;kind,count|..." groups per wheel and kind of level
    int originalBullet = 0;            // negative: unlimited bullets
    int getBullet = 0;
    std::string box;      // gift box outcome weights "label,w;label,w;label,w"
    int line = 0;         // non-zero hides the aim line
    std::string gunRate;  // prize gun weights in percent, gun list order

    bool operator==(const Stagetable&) const = default;
};

// Special level played after every fifth classic level.
struct Specialstagetable {
    int id = 0;
    int type = 0;  // 0 throw, 1 crazy, 2 double gun
    int position = 0;
    std::string target;
    std::string power;  // "xmin,xmax;ymin,ymax"
    int healthy = 0;
    int guns = 0;            // not read
    std::string hittedItem;  // only its element count is read
    int weaponCoefficient = 0;

    bool operator==(const Specialstagetable&) const = default;
};

// Challenge catalogue row, in display order.
struct Specailmodeconfig {
    int ID = 0;
    int stageID = 0;  // first decimal digit: mode; whole value: ID of the mode-table row
    int item = 0;     // not read
    int chapter = 0;
    bool ispast = false;  // not read

    bool operator==(const Specailmodeconfig&) const = default;
};

// ChoseHit.
struct Specalmode1 {
    int ID = 0;
    int rotary = 0;
    std::string tags;
    std::string speed;
    std::string condition;

    bool operator==(const Specalmode1&) const = default;
};

// Accurate.
struct Specalmode2 {
    int ID = 0;
    std::string power;
    int tag = 0;
    int misstag = 0;

    bool operator==(const Specalmode2&) const = default;
};

// Continue.
struct Specalmode3 {
    int ID = 0;
    int rotary = 0;
    std::string tags;
    std::string speed;

    bool operator==(const Specalmode3&) const = default;
};

// Fort.
struct Specalmode4 {
    int ID = 0;
    int hits = 0;
    int time = 0;
    int position = 0;
    std::string boxRate;
    std::string positionAndItem;

    bool operator==(const Specalmode4&) const = default;
};

// Chaos.
struct Specalmode5 {
    int ID = 0;
    std::string speed;
    std::string tags;
    int bulls = 0;

    bool operator==(const Specalmode5&) const = default;
};

// A row type of the spreadsheets that no table uses.
struct Test {
    int id = 0;
    std::string name;
    bool type = false;

    bool operator==(const Test&) const = default;
};

// Where the offline spreadsheet conversion reads and writes; nothing at run time reads them.
struct ExcelConfig {
    static std::string excelsFolderPath(const std::string& dataPath) { return dataPath + "/Excel/"; }
    static inline const std::string assetPath = "Assets/Resources/DataAssets/";
};

// The challenge rule a catalogue row's stageID selects.
enum class ChallengeMode { None = 0, ChoseHit = 1, Accurate = 2, Continue = 3, Chaos = 4, Fort = 5 };

// The read-only level and challenge tables ("DataAssets/DateManager").
class DateManager {
public:
    std::vector<Stagetable> stagetables;
    std::vector<Specialstagetable> specialstables;
    std::vector<Specailmodeconfig> specailmodeconfigs;
    std::vector<Specalmode1> specalmode1;
    std::vector<Specalmode2> specalmode2;
    std::vector<Specalmode3> specalmode3;
    std::vector<Specalmode4> specalmode4;
    std::vector<Specalmode5> specalmode5;

    static constexpr const char* ResourcePath = "DataAssets/DateManager";

    // One object with a member per table, each an array of rows keyed by column name.
    // Any missing, extra or mistyped member throws engine::DataError naming
    // `fileName` and the JSON path.
    static DateManager FromJson(const nlohmann::json& j, const std::string& fileName);

    // The asset as the content tool writes it: tables and columns in declared
    // order, one row per line, so a regenerated file diffs row by row.
    std::string ToText() const;

    // Reads ResourcePath once per loaded file; later calls share the same tables.
    // On failure the error is logged and the result is null.
    static std::shared_ptr<const DateManager> Load();

    // Mode from the first character of stageID's decimal text; None for any other digit.
    static ChallengeMode ModeOf(int stageID);
    // Mode table number (1 to 5) a stageID reads; the last two modes are crossed:
    // Chaos reads table 5 and Fort table 4. 0 when the digit names no mode.
    static int ModeTableOf(int stageID);

    // The row of a mode table whose ID equals stageID; the last match wins, as the
    // rules scan the whole table. Null when there is none.
    const Specalmode1* FindSpecalmode1(int stageID) const { return FindLast(specalmode1, stageID); }
    const Specalmode2* FindSpecalmode2(int stageID) const { return FindLast(specalmode2, stageID); }
    const Specalmode3* FindSpecalmode3(int stageID) const { return FindLast(specalmode3, stageID); }
    const Specalmode4* FindSpecalmode4(int stageID) const { return FindLast(specalmode4, stageID); }
    const Specalmode5* FindSpecalmode5(int stageID) const { return FindLast(specalmode5, stageID); }
    // Whether the table the stageID's digit selects holds its row.
    bool HasModeRow(int stageID) const;

    // Special-table index entered when classic level `level` (0-based) is cleared,
    // or -1 when no special level follows it.
    static int SpecialIndexAfter(int level);

    bool operator==(const DateManager&) const = default;

private:
    template <typename Row>
    static const Row* FindLast(const std::vector<Row>& rows, int id) {
        const Row* found = nullptr;
        for (const Row& row : rows) {
            if (row.ID == id) found = &row;
        }
        return found;
    }
};

// The tables as the game state holds them: read when first asked for, not when the state starts,
// since they are the largest file a start reads and the menu's first frame shows none of them.
// Reads like the shared pointer it holds; assigning one replaces the tables without a read.
class LazyTables {
public:
    LazyTables& operator=(std::shared_ptr<const DateManager> replacement) {
        tables = std::move(replacement);
        read = true;
        return *this;
    }

    operator std::shared_ptr<const DateManager>() const { return Get(); }
    const DateManager* get() const { return Get().get(); }
    const DateManager* operator->() const { return get(); }
    const DateManager& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const LazyTables& a, const LazyTables& b) { return a.get() == b.get(); }
    friend bool operator==(const LazyTables& a, const std::shared_ptr<const DateManager>& b) {
        return a.get() == b.get();
    }
    friend bool operator==(const LazyTables& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    const std::shared_ptr<const DateManager>& Get() const {
        if (!read) {
            tables = DateManager::Load();
            read = true;
        }
        return tables;
    }

    mutable std::shared_ptr<const DateManager> tables;
    mutable bool read = false;
};

}  // namespace zantrope
