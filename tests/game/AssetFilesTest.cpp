#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Every shipped template and scene reads cleanly, with every reference resolved.
TEST(AssetFilesTest, EveryTemplateAndSceneLoads) {
    fs::path root = fs::path(ZAN_SOURCE_DIR) / "assets";
    engine::Resources::SetRoot(root);
    engine::World world;
    int files = 0;
    for (auto& entry : fs::recursive_directory_iterator(root / "Prefab")) {
        if (entry.path().extension() != ".json" || entry.path().string().ends_with(".anim.json")) continue;
        std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
        EXPECT_NO_THROW(engine::LoadTemplatePrototype(path)) << path;
        ++files;
    }
    for (auto& entry : fs::directory_iterator(root / "Scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        try {
            engine::LoadScenePrototype(name);
        } catch (const engine::DataError& e) {
            ADD_FAILURE() << e.what();
        }
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
