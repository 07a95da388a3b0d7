/*
 * Checks the autoplay settings file and the wheel look-ahead the bot aims with. The settings tests
 * read the shipped file, then write damaged ones into a temporary asset root and expect an error
 * that names the file and the place. The look-ahead tests ask ShotPredictor for the turn first and
 * then step the real wheel over the same number of frames to compare. They set the wheel's fields
 * by hand after its first frame, so a phase is known exactly.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "game/arena/Roulette.h"
#include "game/bot/AutoplayConfig.h"
#include "game/bot/ShotPredictor.h"
#include "game/ui/Pause.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

using namespace zantrope;

namespace {

TEST(AutoplayConfig, ShippedFileReadsAndNamesRealButtons) {
    AutoplayConfig c = AutoplayConfig::Load();
    EXPECT_GT(c.defaultSkill, 0.5f);
    // Stops here on an empty list, because front() below would be undefined.
    ASSERT_FALSE(c.buttons.empty());
    EXPECT_EQ(c.buttons.front(), "PlayButton");
    EXPECT_FALSE(c.firePoints.empty());
    EXPECT_FALSE(c.props.empty());
}

class AutoplayConfigBroken : public testing::Test {
protected:
    void SetUp() override {
        // A random name keeps test processes running at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() /
               ("zan-autoplay-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root / "DataAssets");
        previous = engine::Resources::Root();
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        engine::Resources::SetRoot(previous);
        // The cache is emptied after the root is put back, so a later test cannot be served the
        // broken file.
        engine::Resources::ClearCache();
        std::filesystem::remove_all(root);
    }
    // Writes the text as the settings file, loads it and returns the error message, or an empty
    // string if it loaded without a DataError.
    std::string Error(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(root / "DataAssets/Autoplay.json", std::ios::binary) << text;
        engine::Resources::ClearCache();
        try {
            AutoplayConfig::Load();
        } catch (const engine::DataError& e) {
            return e.what();
        }
        return "";
    }
    std::filesystem::path root, previous;
};

TEST_F(AutoplayConfigBroken, NamesTheFileAndThePlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    // Places count from 0: in ["PlayButton", 3] the wrong entry is /buttons/1. The last case is
    // not an object at all, so it has no place to name.
    const Case cases[] = {
        {R"({"defaultSkill": 2})", "/defaultSkill: expected a number from 0 to 1"},
        {R"({"buttons": ["PlayButton", 3]})", "/buttons/1: expected a button name"},
        {R"({"buttonDelay": [0.9, 0.2]})", "/buttonDelay: expected 0 <= min <= max"},
        {R"({"holdFrames": [0, 2]})", "/holdFrames: a tap lasts at least 1 frame"},
        {R"({"props": [{"button": "BoomButton", "when": "sometimes", "chance": 1}]})", "/props/0/when"},
        {R"({"firePoints": [[540]]})", "/firePoints/0: expected [x, y]"},
        {R"({"speed": 3})", "/speed: unknown setting"},
        {R"([1, 2])", "expected an object"},
    };
    for (const Case& c : cases) {
        std::string error = Error(c.text);
        EXPECT_NE(error.find("DataAssets/Autoplay.json"), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.place), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(AutoplayConfigMissing, IsADataError) {
    EXPECT_THROW(AutoplayConfig::Load("DataAssets/NoSuchAutoplay"), engine::DataError);
}

// The look-ahead must turn the wheel exactly as the wheel's own update will.
class TurnPrediction : public testing::Test {
protected:
    void SetUp() override {
        wheel = engine::GameObject::Create("Roulette")->AddComponent<Roulette>();
        wheel->GameIsStart = true;
    }
    // Runs the wheel `frames` frames and returns how far it turned.
    float Actual(int frames) {
        const float before = wheel->transform().localRotation;
        for (int i = 0; i < frames; ++i) world.Step(dt);
        return wheel->transform().localRotation - before;
    }
    engine::World world;
    Roulette* wheel = nullptr;
    const float dt = 1.0f / 120;
};

TEST_F(TurnPrediction, FollowsSteadyAndVariedTurning) {
    world.Step(dt);  // the wheel starts
    // Set after the first frame, so nothing the wheel does at its start can replace these values.
    wheel->complexRotation = false;
    wheel->angularVelocity = 30;
    float predicted = ShotPredictor::PredictTurn(*wheel, 12, dt);
    EXPECT_NEAR(predicted, Actual(12), 1e-3f);

    // A phase speeding up towards its target, well inside its length.
    wheel->complexRotation = true;
    wheel->rotationSpeed = 0.1f;
    wheel->targetRotationSpeed = 0.6f;
    wheel->maxAcceleration = 0.03f;
    // The phase has run for 0 of its 5 seconds, and 20 frames take about 0.17, so its end is not
    // reached.
    wheel->thisRotationTime = 0;
    wheel->actualRotationTime = 5;
    // With equal bounds, a phase drawn at random still has a known speed and length.
    wheel->minRotationSpeed = wheel->maxRotationSpeed = 0.6f;
    wheel->minRotationTime = wheel->maxRotationTime = 5;
    predicted = ShotPredictor::PredictTurn(*wheel, 20, dt);
    EXPECT_NEAR(predicted, Actual(20), 1e-3f);

    // The phase ends on the way: one frame without a turn, then the reached speed goes on
    // (the new phase's speed equals it here).
    wheel->thisRotationTime = wheel->actualRotationTime - 3 * dt;
    wheel->rotationSpeed = wheel->targetRotationSpeed = 0.6f;
    predicted = ShotPredictor::PredictTurn(*wheel, 10, dt);
    // The tolerance is wider than above because the prediction now crosses a change of phase.
    EXPECT_NEAR(predicted, Actual(10), 0.05f);
}

TEST_F(TurnPrediction, StandingWheelsDoNotTurn) {
    world.Step(dt);
    wheel->complexRotation = true;
    // The speed is not 0, so a predicted turn of 0 can only come from the state set below.
    wheel->rotationSpeed = wheel->targetRotationSpeed = 0.5f;
    wheel->actualRotationTime = 5;
    // The pause flag is shared by the whole program. The check below is an EXPECT, which does not
    // leave the test, so the flag is cleared again even on a failure.
    Pause::isPause = true;
    EXPECT_EQ(ShotPredictor::PredictTurn(*wheel, 10, dt), 0);
    Pause::isPause = false;
    wheel->GameIsStart = false;
    EXPECT_EQ(ShotPredictor::PredictTurn(*wheel, 10, dt), 0);
    // Started again and not paused, so HappyLevel alone has to hold the wheel still.
    wheel->GameIsStart = true;
    wheel->HappyLevel = true;
    EXPECT_EQ(ShotPredictor::PredictTurn(*wheel, 10, dt), 0);
}

}  // namespace
