/*
 * Tests the search for the game's asset folder on a throwaway directory tree. Each test creates
 * some of the candidate folders, asks AssetFolder::Find which one it takes, and compares the
 * answer; a folder counts as a candidate once it contains DataAssets.
 */
#include "engine/data/AssetFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

// A folder tree with assets in some of the places the game looks.
class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        top = fs::temp_directory_path() / ("zan-assetfolder-" + std::to_string(std::random_device{}()));
        fs::create_directories(top / "usr" / "bin");
    }
    void TearDown() override { fs::remove_all(top); }
    // An empty DataAssets folder is enough to make a place count; no file is needed in it.
    fs::path WithData(const fs::path& folder) {
        fs::create_directories(folder / "DataAssets");
        return folder;
    }
    engine::AssetFolder::Places Places() {
        // The first entry stays empty, meaning that no folder was asked for. The others are the
        // binary's folder and the configured install folder, neither of which has data yet.
        return {{}, top / "usr" / "bin", top / "opt" / "share" / "zantrope"};
    }
    fs::path top;
};

TEST_F(AssetFolderTest, TakesTheFirstPlaceThatHoldsData) {
    struct Case {
        const char* name;
        bool besideBinary, shareBesideBin, installed;
        fs::path expected;
    };
    const fs::path beside = "usr/bin/assets", share = "usr/share/zantrope", installed = "opt/share/zantrope";
    const Case cases[] = {
        {"all three", true, true, true, beside},
        {"installed layout", false, true, true, share},
        {"only the configured prefix", false, false, true, installed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty tree, or the folders of the case before would still be
        // found.
        fs::remove_all(top);
        fs::create_directories(top / "usr" / "bin");
        if (c.besideBinary) WithData(top / beside);
        if (c.shareBesideBin) WithData(top / share);
        if (c.installed) WithData(top / installed);
        auto found = engine::AssetFolder::Find(Places());
        ASSERT_TRUE(found);
        // Both sides are normalised, so a result spelled with ".." or through a link equals the
        // plain path to the same folder.
        EXPECT_EQ(fs::weakly_canonical(*found), fs::weakly_canonical(top / c.expected));
    }
}

TEST_F(AssetFolderTest, AGivenFolderWinsAndNoneFoundIsReported) {
    auto places = Places();
    EXPECT_FALSE(engine::AssetFolder::Find(places));
    // A folder without data (an empty assets beside the binary) is passed over.
    fs::create_directories(top / "usr" / "bin" / "assets");
    EXPECT_FALSE(engine::AssetFolder::Find(places));
    EXPECT_NE(engine::AssetFolder::Describe(places).find("share/zantrope"), std::string::npos);

    WithData(top / "usr" / "share" / "zantrope");
    // This folder was never created, yet it is returned as given: an explicit choice is not
    // checked for data and beats the valid folder made just above.
    places.given = top / "mine";
    EXPECT_EQ(engine::AssetFolder::Find(places), top / "mine");
}

}  // namespace
