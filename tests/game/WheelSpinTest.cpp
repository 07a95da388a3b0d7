#include "engine/base/Random.h"
#include "game/arena/WheelSpin.h"
#include "game/ui/Pause.h"

#include <gtest/gtest.h>

using zantrope::WheelSpin;

// The bot aims by the prediction: up to the frame that picks the next phase it must be
// the turn the wheel really makes.
TEST(WheelSpinTest, PredictionMatchesTheTurnUntilTheNextPhase) {
    engine::Random::Seed(3);
    zantrope::Pause::isPause = false;
    const float dt = 1.0f / 120;
    struct Case {
        const char* name;
        float speed, target, accel, spent, length;
    } cases[] = {
        {"easing up", 0, 1.5f, 0.03f, 0, 0.5f},
        {"turning round", 0.8f, -0.6f, 0.1f, 0.2f, 0.4f},
        {"held above 1", 0.1f, 0.9f, 4, 0, 0.2f},
        {"phase already over", 0.5f, 0.5f, 0.03f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WheelSpin spin;
        spin.minRotationSpeed = -1;
        spin.maxRotationSpeed = 1;
        spin.minRotationTime = spin.maxRotationTime = 3;
        spin.rotationSpeed = c.speed;
        spin.targetRotationSpeed = c.target;
        spin.maxAcceleration = c.accel;
        spin.thisRotationTime = c.spent;
        spin.actualRotationTime = c.length;
        const WheelSpin before = spin;
        // Every frame up to and with the one that picks the next phase.
        float turned = 0;
        int frames = 0;
        do {
            turned += spin.Step(dt);
            ++frames;
        } while (spin.thisRotationTime != 0 && frames < 1000);
        EXPECT_FLOAT_EQ(spin.actualRotationTime, 3);
        EXPECT_NEAR(before.PredictTurn(frames, dt), turned, 1e-3f);
    }
    zantrope::Pause::isPause = true;
    WheelSpin spin;
    spin.targetRotationSpeed = spin.rotationSpeed = 1;
    spin.actualRotationTime = 5;
    EXPECT_EQ(spin.PredictTurn(10, dt), 0);
    EXPECT_EQ(spin.Step(dt), 0);
    EXPECT_EQ(spin.thisRotationTime, 0);
    zantrope::Pause::isPause = false;
}
