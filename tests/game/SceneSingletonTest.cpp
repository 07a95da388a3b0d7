/*
 * Checks how a SceneSingleton finds or makes its object. The first lookup in an empty world
 * creates one in the persistent scene, a component already placed is taken as it is, and a lookup
 * after a teardown starts afresh. The fixture holds a new World for each test, and the static
 * lookups work on that world, so no object carries over between tests.
 */
#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/state/SceneSingleton.h"

#include <gtest/gtest.h>

namespace zantrope {
namespace {

class TestJukebox : public SceneSingleton<TestJukebox> {
public:
    int plays = 0;
};

// Not registered: its object is named from the C++ type.
class Unlisted : public SceneSingleton<Unlisted> {};

}  // namespace

ZAN_REGISTER_COMPONENT(TestJukebox) {
    type.Field("plays", &TestJukebox::plays);
}

namespace {

class SceneSingletonTest : public ::testing::Test {
protected:
    void Frame() { world.Step(1.0f / 120); }
    engine::LogCapture log;
    engine::World world;
};

TEST_F(SceneSingletonTest, FirstUseCreatesOnePersistentObjectNamedAfterTheType) {
    TestJukebox* first = TestJukebox::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TestJukebox::Instance(), first);
    EXPECT_EQ(first->gameObject().name, "TestJukebox");
    EXPECT_EQ(first->gameObject().GetScene(), &world.PersistentScene());
    EXPECT_EQ(Unlisted::Instance()->gameObject().name, "Unlisted");

    // The object lives in the persistent scene, so loading another scene must leave the same
    // pointer in use.
    ASSERT_TRUE(world.LoadSceneNow("Menu"));
    EXPECT_EQ(TestJukebox::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<TestJukebox>().size(), 1u);
}

TEST_F(SceneSingletonTest, OneAlreadyInTheSceneIsUsed) {
    auto* placed = engine::GameObject::Create("Speaker")->AddComponent<TestJukebox>();
    EXPECT_EQ(TestJukebox::Instance(), placed);
    EXPECT_EQ(engine::FindObjectsOfType<TestJukebox>().size(), 1u);
}

TEST_F(SceneSingletonTest, AfterTeardownTheNextUseMakesAFreshOne) {
    // Destroying the object and destroying only the component both tear down.
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject);
        // The Ref outlives the object it points to and turns false once that is gone, which a raw
        // pointer could not show.
        engine::Ref<TestJukebox> old(TestJukebox::Instance());
        old->plays = 5;
        if (wholeObject)
            engine::Destroy(&old->gameObject());
        else
            engine::Destroy(old.Get());
        Frame();
        EXPECT_FALSE(old);

        TestJukebox* fresh = TestJukebox::Instance();
        ASSERT_NE(fresh, nullptr);
        // The old object was marked with 5, so 0 proves a new one.
        EXPECT_EQ(fresh->plays, 0);
        EXPECT_EQ(TestJukebox::Instance(), fresh);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Text();
}

}  // namespace
}  // namespace zantrope
