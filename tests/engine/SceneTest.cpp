/*
 * Covers scene loading by name from JSON files written for each test. LoadScene just asks for the
 * change, and the next world step carries it out, so the tests look at the active scene, the
 * surviving objects and the log after a step.
 */
#include "TestAssets.h"

#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

int destroyedCount = 0;

class Marker : public Component {
public:
    int value = 0;
    void OnDestroy() override { ++destroyedCount; }
};

}  // namespace

ZAN_REGISTER_COMPONENT(Marker) {
    type.Field("value", &Marker::value);
}

namespace {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is global and outlives each fixture, so destructions from an earlier test
        // must be cleared before counting.
        destroyedCount = 0;
        assets.Write(
            "Scenes/One.json",
            R"({"name": "One", "objects": [{"name": "Wheel", "components": [{"type": "Marker", "value": 1}]}]})");
        assets.Write("Scenes/Two.json", R"({"name": "Two", "objects": [{"name": "Canvas"}]})");
    }
    // Members are destroyed in reverse order, so the world goes before the assets it loads from.
    TestAssets assets;
    World world;
};

TEST_F(SceneTest, LoadHappensAtEndOfFrameAndKeepsPersistentObjects) {
    ASSERT_TRUE(world.LoadSceneNow("One"));
    GameObject* keeper = GameObject::Create("GameInstance");
    DontDestroyOnLoad(keeper);
    // The Ref tests false once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> wheel(GameObject::Find("Wheel"));
    ASSERT_TRUE(wheel);

    SceneManager::LoadScene("Two");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
    world.Step(1.0f / 120);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_FALSE(wheel);
    EXPECT_EQ(destroyedCount, 1);
    EXPECT_EQ(GameObject::Find("GameInstance"), keeper);
    EXPECT_NE(GameObject::Find("Canvas"), nullptr);
}

TEST_F(SceneTest, MissingSceneIsReportedAndTheCurrentOneStays) {
    ASSERT_TRUE(world.LoadSceneNow("One"));
    LogCapture log;
    SceneManager::LoadScene("Level7");
    world.Step(1.0f / 120);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
    EXPECT_NE(GameObject::Find("Wheel"), nullptr);
    EXPECT_TRUE(log.Contains("Level7"));
}

TEST_F(SceneTest, ReloadingASceneGivesFreshObjects) {
    ASSERT_TRUE(world.LoadSceneNow("One"));
    // The file gives 1, so a Wheel carried over from the old scene would still show 99.
    GameObject::Find("Wheel")->GetComponent<Marker>()->value = 99;
    SceneManager::LoadScene("One");
    world.Step(1.0f / 120);
    EXPECT_EQ(GameObject::Find("Wheel")->GetComponent<Marker>()->value, 1);
}

}  // namespace
