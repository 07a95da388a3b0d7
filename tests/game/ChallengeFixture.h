/*
 * Builds a small game world in SetUp and steps it by hand, so a challenge test can write table
 * rows, start a level and read the result. A test first adds its rows to the shared tables, then
 * calls Play, which creates the controller and returns the rule it made, or null when it made
 * none. From there Frames and Seconds move time on, and the wheels, controller and recorded audio
 * stay reachable as plain pointers for the checks.
 */
#pragma once
// A challenge scene from code: the two challenge wheels, the canvas, the game state with
// tables each test writes, the controller and its rule object, on real templates.

#include "engine/app/RunReport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/private/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/BigRouttle.h"
#include "game/arena/SmallRouttle.h"
#include "game/arena/Target.h"
#include "game/challenge/BaseRule.h"
#include "game/challenge/ChallengeRun.h"
#include "game/challenge/Controller.h"
#include "game/state/DateManager.h"
#include "game/state/GameInstance.h"
#include "game/ui/Pause.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace challenge_test {

class ChallengeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        audio = &engine::Audio::UseRecording();
        // A fixed seed makes the random draws repeat from run to run.
        engine::Random::Seed(5);
        engine::PhysicsSystem::Current();
        // Tests read their win and loss counts from this report, so counts from an earlier test
        // must not remain in it.
        engine::RunReport::Clear();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().localPosition = {0, 0.3f, -10};
        cam->AddComponent<engine::Camera>();
        tables = std::make_shared<zantrope::DateManager>();
        game = engine::GameObject::Create("GameInstance")->AddComponent<zantrope::GameInstance>();
        engine::GameObject::Create("Canvas");
        engine::Instantiate(engine::Resources::Load("Prefab/GameSound"));
        big = MakeWheel<zantrope::BigRouttle>("Roulette", 4);
        small = MakeWheel<zantrope::SmallRouttle>("RouletteSmall", 1.5f);
        big->SmallRouttle = small;
        Frames(1);
        // Assigned after the first frame, so nothing the components set up in that frame can
        // replace the test's tables.
        game->date = tables;
    }

    template <typename Wheel>
    Wheel* MakeWheel(const char* name, float radius) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Both wheels share this centre, straight above the gun holder that Play puts at x 0, so a
        // shot straight up passes through their middle.
        go->transform().localPosition = {0, 4.2f, 0};
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        go->AddComponent<engine::CircleCollider2D>();
        auto* wheel = go->AddComponent<Wheel>();
        wheel->radius = radius;
        wheel->sprite = sprite;
        return wheel;
    }

    // Use the returned reference before adding another level, since a further push_back may move
    // the rows.
    zantrope::Specailmodeconfig& AddLevel(int id, int stageID) {
        tables->specailmodeconfigs.push_back({id, stageID, 0, 1, false});
        return tables->specailmodeconfigs.back();
    }
    // A ChoseHit row: positions per wheel, a slow turn, the goal.
    void AddChoseHit(int id, const std::string& tags, const std::string& condition, int rotary = 1) {
        zantrope::Specalmode1 row;
        row.ID = id;
        row.rotary = rotary;
        row.tags = tags;
        // One part per wheel, the big one's before the bar. The first two numbers are the slowest
        // and fastest turn: 0.2 to 0.4 for the big wheel, 0.3 to 0.5 for the small one.
        row.speed = "0.2,0.4,1,2|0.3,0.5,1,2";
        row.condition = condition;
        tables->specalmode1.push_back(row);
    }

    // The scene's controller picks the row and makes its rule; one more frame starts the rule.
    zantrope::BaseRule* Play(const zantrope::Specailmodeconfig& row) {
        game->ChallengeType = row;
        engine::GameObject* ruleObject = engine::GameObject::Create("GameRule");
        engine::GameObject* hand = engine::GameObject::Create("Controller");
        engine::GameObject* holder = engine::GameObject::Create("Gun");
        holder->transform().localPosition = {0, -7.3f, 0};
        control = hand->AddComponent<zantrope::Controller>();
        // Both references must be in place before the frames below, in which the controller sets
        // up its rule and gun.
        control->GameRule = ruleObject;
        control->Gun = holder;
        Frames(2);
        return control->gameRule.Get();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 120);
    }
    // The half rounds to the nearest frame, so a float product just under a whole number does not
    // lose one: 0.6 s gives 72 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 120 + 0.5f)); }

    // The looping music asked for, in order.
    std::vector<std::string> Music() const {
        std::vector<std::string> out;
        for (auto& r : audio->Requests())
            if (r.kind == engine::AudioRequest::Kind::Play && r.loop) out.push_back(r.clip);
        return out;
    }
    int TimesPlayed(const std::string& clip) const {
        int n = 0;
        for (auto& p : audio->Played()) n += p == clip;
        return n;
    }

    // Looks at direct children only and skips those already marked for destruction, so a bottle
    // that has just broken no longer counts.
    static std::vector<zantrope::Target*> Bottles(const zantrope::BaseRouttle& wheel) {
        std::vector<zantrope::Target*> out;
        for (auto& child : wheel.gameObject().Children())
            if (!child->IsDestroying())
                if (auto* t = child->GetComponent<zantrope::Target>()) out.push_back(t);
        return out;
    }

    // Declared before the world, so it is destroyed after it and outlives the world's teardown.
    engine::LogCapture log;
    engine::World world;
    engine::RecordingAudioBackend* audio = nullptr;
    std::shared_ptr<zantrope::DateManager> tables;
    zantrope::GameInstance* game = nullptr;
    zantrope::BigRouttle* big = nullptr;
    zantrope::SmallRouttle* small = nullptr;
    zantrope::Controller* control = nullptr;
};

}  // namespace challenge_test
