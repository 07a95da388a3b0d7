/*
 * Checks which vibrate and cancel calls reach the platform host when game code asks for haptic
 * feedback. The fixture installs a recording host, the tests go through the manager or straight to
 * the Android bridge, and the host's list of call strings is compared with the expected text. The
 * current host and prefs are shared global state, so a test that replaces them must put them back
 * to null.
 */
#include "engine/app/private/RecordingHost.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "game/bridge/AndroidVibration.h"
#include "game/bridge/MobileHapticManager.h"
#include "game/state/GameOption.h"

#include <gtest/gtest.h>

namespace zantrope {
namespace {

using Kind = MobileHapticManager::E_FeedBackType;

class HapticsTest : public ::testing::Test {
protected:
    HapticsTest() {
        // The raw pointer is taken before the move, which leaves `recording` empty. It only
        // observes: the installed host belongs to SetCurrent from then on.
        auto recording = std::make_unique<engine::RecordingHost>();
        host = recording.get();
        engine::Host::SetCurrent(std::move(recording));
    }
    ~HapticsTest() override { engine::Host::SetCurrent(nullptr); }

    engine::LogCapture log;
    engine::World world;
    engine::RecordingHost* host = nullptr;
};

TEST_F(HapticsTest, EachKindVibratesForItsLength) {
    const std::pair<Kind, const char*> cases[] = {
        {Kind::SelectionChange, "vibrate(75)"}, {Kind::ImpactLight, "vibrate(50)"},
        {Kind::ImpactMedium, "vibrate(150)"},   {Kind::ImpactHeavy, "vibrate(300)"},
        {Kind::Success, "vibrate(200)"},        {Kind::Warning, "vibrate(200)"},
        {Kind::Failure, "vibrate(400)"},        {Kind::None, "vibrate(0)"},
    };
    MobileHapticManager* haptics = MobileHapticManager::Instance();
    for (auto [kind, expected] : cases) {
        // Cleared each round, so the comparison proves exactly one call per kind; even None makes
        // one, with length 0.
        host->vibrations.clear();
        haptics->Vibrate(kind);
        EXPECT_EQ(host->vibrations, std::vector<std::string>{expected}) << static_cast<int>(kind);
    }
    // A control bound by name passes the kind as a number.
    host->vibrations.clear();
    EXPECT_TRUE(haptics->gameObject().SendMessage("Vibrate", 3.0));
    // An unknown kind is logged and adds no call: the list still holds only the 300 that the
    // number 3 produced.
    haptics->VibrateKind(42);
    EXPECT_EQ(host->vibrations, std::vector<std::string>{"vibrate(300)"});
    EXPECT_TRUE(log.Contains("no vibration length for feedback kind 42")) << log.Text();
}

TEST_F(HapticsTest, InstanceMakesOnePersistentObjectOrUsesTheOneInTheScene) {
    MobileHapticManager* first = MobileHapticManager::Instance();
    EXPECT_EQ(MobileHapticManager::Instance(), first);
    EXPECT_EQ(first->gameObject().name, "_MobileHapticManager");
    EXPECT_EQ(first->gameObject().GetScene(), &world.PersistentScene());
    EXPECT_EQ(engine::FindObjectsOfType<MobileHapticManager>().size(), 1u);
    // The manager sits in the persistent scene, so changing scenes must leave the same object in
    // place.
    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    EXPECT_EQ(MobileHapticManager::Instance(), first);
}

TEST_F(HapticsTest, OneAlreadyInTheSceneIsUsed) {
    auto* placed = engine::GameObject::Create("Buzzer")->AddComponent<MobileHapticManager>();
    EXPECT_EQ(MobileHapticManager::Instance(), placed);
    EXPECT_EQ(engine::FindObjectsOfType<MobileHapticManager>().size(), 1u);
}

TEST_F(HapticsTest, TheVibratorsOtherCallsAndNoVibrator) {
    AndroidVibration::Vibrate({0, 50, 100, 50}, -1);
    AndroidVibration::Vibrate();
    AndroidVibration::Cancel();
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into more macro arguments.
    EXPECT_EQ(host->vibrations,
              (std::vector<std::string>{"vibrate([0, 50, 100, 50], -1)", "vibrate()", "cancel()"}));

    auto without = std::make_unique<engine::RecordingHost>();
    without->hasVibrator = false;
    // From here `host` no longer points at the current host, so nothing below reads it.
    engine::Host::SetCurrent(std::move(without));
    MobileHapticManager::Instance()->Vibrate(Kind::Failure);
    engine::Host::SetCurrent(nullptr);
    MobileHapticManager::Instance()->Vibrate(Kind::Failure);
    AndroidVibration::Cancel();
    // Counts the whole test: a host without a vibrator, and no host at all, must both pass
    // quietly.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0) << log.Text();
}

}  // namespace
}  // namespace zantrope

namespace zantrope {
namespace {

TEST_F(HapticsTest, TheVibrationSettingSilencesEveryBuzzButNotTheStop) {
    engine::Prefs::SetCurrent(engine::Prefs::InMemory());
    GameOption::SetVibrate(false);
    MobileHapticManager::Instance()->Vibrate(Kind::ImpactHeavy);
    AndroidVibration::Vibrate({0, 50}, -1);
    AndroidVibration::Vibrate();
    AndroidVibration::Cancel();
    EXPECT_EQ(host->vibrations, std::vector<std::string>{"cancel()"});

    GameOption::SetVibrate(true);
    AndroidVibration::Vibrate(20);
    // The list was not cleared, so the earlier cancel still comes first.
    EXPECT_EQ(host->vibrations, (std::vector<std::string>{"cancel()", "vibrate(20)"}));
    // The fixture resets only the host, so the prefs are reset here; a failed EXPECT does not
    // return early and skip this.
    engine::Prefs::SetCurrent(nullptr);
}

}  // namespace
}  // namespace zantrope
