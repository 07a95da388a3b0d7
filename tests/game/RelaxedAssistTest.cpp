#include "PlaySceneFixture.h"
#include "engine/app/RunReport.h"
#include "game/shooting/GunBase.h"
#include "game/shooting/PlayController.h"
#include "game/state/GameOption.h"
#include "game/state/PlayerSaver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace zantrope;

namespace {

class RelaxedAssistTest : public play_scene::PlaySceneTest {
protected:
    bool AimLineShown() {
        GunBase* gun = rule->control ? rule->control->gunShoot.Get() : nullptr;
        return gun && gun->Laser && gun->Laser->activeSelf();
    }
};

// Level index 22's row hides the aim line. The assist shows it over the level's wish and
// gives the level its own back; a laser prop's line outlives the assist going off.
TEST_F(RelaxedAssistTest, TheAimLineShowsWhileRelaxedAndTheLevelsOwnComesBack) {
    Load(21);
    Tap("NextLevelButton");
    Frames(10);
    ASSERT_EQ(GameInstance::instance->Level, 22);
    ASSERT_NE(GameInstance::instance->date->stagetables[22].line, 0);
    EXPECT_FALSE(AimLineShown());
    GameOption::SetRelaxed(true);
    Frames(1);
    EXPECT_TRUE(AimLineShown());
    GameOption::SetRelaxed(false);
    Frames(1);
    EXPECT_FALSE(AimLineShown());

    GameOption::SetRelaxed(true);
    Frames(1);
    rule->UseLaser();
    GameOption::SetRelaxed(false);
    Frames(1);
    EXPECT_TRUE(AimLineShown()) << "the laser prop's line";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

// A run is marked once any of it is played with the assist, in the report and in the
// saved run a continue brings back; a new run starts unmarked.
TEST_F(RelaxedAssistTest, ARunPlayedWithTheAssistIsMarked) {
    engine::RunReport::Clear();
    Load(0);
    Tap("GameStartButton");
    Frames(30);
    ASSERT_TRUE(rule->isGameing);
    EXPECT_FALSE(engine::RunReport::Fields().value("relaxed", true));
    GameOption::SetRelaxed(true);
    Frames(1);
    GameOption::SetRelaxed(false);
    Frames(1);
    const nlohmann::json& report = engine::RunReport::Fields();
    EXPECT_TRUE(report.value("relaxed", false));
    ASSERT_EQ(report["runs"].size(), 1u);
    EXPECT_TRUE(report["runs"][0].value("relaxed", false));
    EXPECT_TRUE(GameInstance::instance->relaxedRun);

    rule->SaveSnapshot();
    EXPECT_TRUE(PlayerSaver::GetBool(PlayerSaver::LASTRELAXED, false));
    GameInstance::instance->ClearRun();
    EXPECT_FALSE(GameInstance::instance->relaxedRun);
}

}  // namespace
