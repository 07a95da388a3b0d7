/*
 * Loads the shipped assets from the source tree and holds the bottle templates against the kind
 * tables. Both tests point Resources at the assets folder and create a World before the first
 * load. The first test walks the folders on disk, so a new template or scene is covered without
 * being listed here. The second asks the row functions for kind 1, 2 and so on, loads the template
 * a row names and compares its Target fields with that row.
 */
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "game/arena/BottleKinds.h"
#include "game/arena/Target.h"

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
        // A file such as x.anim.json also has the extension ".json", so the full name has to be
        // checked to leave animations out.
        if (entry.path().extension() != ".json" || entry.path().string().ends_with(".anim.json")) continue;
        // The loader wants a path relative to the root, with forward slashes and no extension:
        // assets/Prefab/gun/handgun.json becomes Prefab/gun/handgun.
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
            // Records the failure and goes on, so one run lists every scene that fails with a
            // DataError.
            ADD_FAILURE() << e.what();
        }
        ++files;
    }
    // Without this, empty folders would pass.
    EXPECT_GT(files, 0);
}

// The wheels, the level tool and the templates read the same bottle kinds: a template edited
// on its own (more hits, another code, a prop flag) would make the tables lie.
TEST(AssetFilesTest, EveryBottleKindsTemplateIsWhatItsRowSays) {
    engine::Resources::SetRoot(fs::path(ZAN_SOURCE_DIR) / "assets");
    engine::World world;
    struct Family {
        const char* name;
        const zantrope::BottleKind* (*row)(int);
    };
    for (const Family family :
         {Family{"classic", zantrope::ClassicKind}, Family{"challenge", zantrope::ChallengeKind}}) {
        int kinds = 0;
        // A row function returns null past its last kind, which ends the loop.
        for (int kind = 1; const zantrope::BottleKind* row = family.row(kind); ++kind, ++kinds) {
            const std::string where = std::string(family.name) + " kind " + std::to_string(kind);
            EXPECT_EQ(row->kind, kind) << where;
            const engine::GameObject* prototype = engine::Resources::Load(row->templatePath);
            ASSERT_NE(prototype, nullptr) << where;
            const auto* bottle = prototype->GetComponent<zantrope::Target>();
            ASSERT_NE(bottle, nullptr) << where;
            // A fort's TargetType is not held to the hits in its row; the other roles must match.
            if (row->role != zantrope::BottleRole::Fort) {
                EXPECT_EQ(bottle->TargetType, row->hits) << where;
            }
            EXPECT_EQ(bottle->TargetSoundType, row->code) << where;
            EXPECT_EQ(bottle->isGift, row->role == zantrope::BottleRole::Gift) << where;
            EXPECT_EQ(bottle->isFastSpeed, row->role == zantrope::BottleRole::SpeedUp) << where;
            EXPECT_EQ(bottle->isSlowSpeed, row->role == zantrope::BottleRole::SlowDown) << where;
        }
        // The count catches a row function that returns null too early, which would otherwise skip
        // the remaining kinds unnoticed.
        EXPECT_EQ(kinds, family.row == zantrope::ClassicKind ? 7 : 8) << family.name;
    }
}

}  // namespace
