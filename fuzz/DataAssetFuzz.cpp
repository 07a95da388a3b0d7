// The data asset's loader as the game and the level checker use it: the text is
// parsed, read into tables, checked, and the tables written out read back the same.
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "game/state/DateManager.h"
#include "levels/LevelChecker.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zantrope;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string file = "DataAssets/DateManager.json";
    DateManager tables;
    try {
        tables = DateManager::FromJson(engine::Resources::ParseJson(text, file), file);
    } catch (const engine::DataError&) {
        return 0;
    }
    (void)levels::CheckTables(tables);
    const DateManager again =
        DateManager::FromJson(engine::Resources::ParseJson(tables.ToText(), file), file);
    if (!(again == tables)) {
        std::fputs("tables written out do not read back the same\n", stderr);
        std::abort();
    }
    return 0;
}
