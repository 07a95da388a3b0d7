/*
 * Checks that a world calls its systems' hooks by their order number rather than by when they were
 * added, also when a hook adds a system in mid-frame. The systems append to one shared log, so its
 * contents are the call sequence across them. The first step shows the frame in which the late
 * system arrives, the second its settled place.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::World;
using engine::WorldSystem;

namespace {

// Logs its hooks; a reader of the frame's input adds a late system from inside a hook.
class Logged : public WorldSystem {
public:
    Logged(std::string n, int o, std::vector<std::string>& l) : name(std::move(n)), order(o), log(l) {}
    int Order() const override { return order; }
    void BeginFrame() override {
        log.push_back(name + ".begin");
        if (addLate) {
            // Cleared first, so that only one late system is added rather than one per frame.
            addLate = false;
            World::Current().AddSystem(std::make_unique<Logged>("late", 0, log));
        }
    }
    void AfterLateUpdate() override { log.push_back(name + ".late"); }

    std::string name;
    int order;
    std::vector<std::string>& log;
    bool addLate = false;
};

}  // namespace

TEST(SystemOrderTest, HooksRunInTheDeclaredOrderWhateverTheOrderOfAdding) {
    World world;
    std::vector<std::string> log;
    auto& ui =
        static_cast<Logged&>(world.AddSystem(std::make_unique<Logged>("ui", engine::SystemOrder::Ui, log)));
    world.AddSystem(std::make_unique<Logged>("render", engine::SystemOrder::Render, log));
    world.AddSystem(std::make_unique<Logged>("input", engine::SystemOrder::Input, log));
    ui.addLate = true;
    world.Step(0.01f);
    // The late system has order 0, yet its begin hook runs after render's because that walk had
    // already started. By the late hooks of the same frame it is sorted ahead of input.
    EXPECT_EQ(log, (std::vector<std::string>{"input.begin", "ui.begin", "render.begin", "late.begin",
                                             "late.late", "input.late", "ui.late", "render.late"}))
        << "a system added during a walk comes last in it, then takes its place";
    log.clear();
    world.Step(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"late.begin", "input.begin", "ui.begin", "render.begin",
                                             "late.late", "input.late", "ui.late", "render.late"}));
}
