#pragma once

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/classic/GameRule.h"
#include "game/state/Boot.h"
#include "game/state/GameInstance.h"
#include "game/ui/LevelUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace play_scene {

// The first object named `name` below `root`, depth first.
inline engine::GameObject* Descendant(engine::GameObject& root, const std::string& name) {
    for (int i = 0; i < root.transform().ChildCount(); ++i) {
        engine::GameObject& child = root.transform().GetChild(i)->gameObject();
        if (child.name == name) return &child;
        if (engine::GameObject* found = Descendant(child, name)) return found;
    }
    return nullptr;
}

// Where an object sits, for messages: the names from the root down.
inline std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name;
    for (const engine::Transform* t = go.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// The "Menu" scene as the game plays it: the rule makes the HUD from its
// template, taps go through the real input path.
class PlaySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        ASSERT_TRUE(zantrope::Boot()) << log.Text();
        input = static_cast<engine::InputSystem*>(&world.AddSystem(std::make_unique<engine::InputSystem>()));
    }
    // Loads the play scene at level index `level` and finds its HUD and rule.
    void Load(int level) {
        zantrope::GameInstance::instance->Level = level;
        ASSERT_TRUE(world.LoadSceneNow("Menu")) << log.Text();
        Frames(2);
        ui = engine::FindObjectOfType<zantrope::LevelUI>();
        rule = engine::FindObjectOfType<zantrope::GameRule>();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(rule, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 120);
    }
    engine::GameObject* Find(const std::string& name) { return Descendant(ui->gameObject(), name); }
    bool Shown(const char* name) {
        engine::GameObject* go = Find(name);
        return go && go->activeInHierarchy();
    }
    // A finger on the middle of a HUD element.
    void Tap(const char* name) {
        engine::GameObject* go = Find(name);
        ASSERT_NE(go, nullptr) << name;
        auto* rect = go->GetComponent<engine::RectTransform>();
        engine::UiRect r = rect->CanvasRect();
        engine::Canvas* canvas = rect->GetCanvas();
        ASSERT_NE(canvas, nullptr) << name;
        // Canvas units to the output's pixels to the reference pixels a finger reports.
        engine::UiSystem* uiSystem = engine::UiSystem::Current();
        engine::Vec2 screen = uiSystem ? uiSystem->ScreenSize() : engine::Vec2{engine::kReferenceWidth, engine::kReferenceHeight};
        engine::Vec2 at = engine::Letterbox::Fit(static_cast<int>(screen.x), static_cast<int>(screen.y))
                              .WindowToReference(canvas->CanvasToScreen(r.Center()));
        input->Push({engine::InputEventType::Down, 0, at, {}});
        Frames(1);
        input->Push({engine::InputEventType::Up, 0, at, {}});
        Frames(1);
    }

    engine::LogCapture log;
    engine::World world;
    engine::InputSystem* input = nullptr;
    zantrope::LevelUI* ui = nullptr;
    zantrope::GameRule* rule = nullptr;
};

}  // namespace play_scene
