/*
 * Builds the surroundings an arena test needs in a world that moves only when the test steps it.
 * Tests add rows to the tables, advance time with Frames or Seconds, and read the outcome from the
 * bus log, the wheels' children and the recorded audio. Both wheels share one centre, and the big
 * one holds the link to the small one and to the tables.
 */
#pragma once
// Two classic wheels from code, tables written by each test, real templates and
// physics, and a log of the bus's events with their payloads.

#include "engine/audio/Audio.h"
#include "engine/audio/private/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/arena/Roulette.h"
#include "game/arena/Target.h"
#include "game/state/DateManager.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"
#include "game/ui/Pause.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arena_test {

// "BottleBreakEvent 3 hit", "HitTargetEvent 2 3", "PropEvent 0", "ShowGiftEvent".
class BusLog : public engine::Component {
public:
    std::vector<std::string> seen;
    // Has to be called once the component exists; adding it does not subscribe it.
    void Listen() {
        using namespace zantrope::Events;
        for (auto type : {BottleBreakEvent::TYPE, HitTargetEvent::TYPE, PropEvent::TYPE, ShowGiftEvent::TYPE})
            zantrope::GameEvents::AddListener(type, zantrope::EventListener(this, &BusLog::On));
    }
    // Writes the event's type name and then its payload, so tests can compare plain text in the
    // order of dispatch. For a target hit the score comes before the type; an event without a
    // payload is just its name.
    void On(const zantrope::Events::Event& e) {
        using namespace zantrope::Events;
        std::string line(e.Type);
        if (auto* b = dynamic_cast<const BottleBreakEvent*>(&e))
            line += " " + std::to_string(b->type) + (b->isHit ? " hit" : " missed");
        else if (auto* h = dynamic_cast<const HitTargetEvent*>(&e))
            line += " " + std::to_string(h->score) + " " + std::to_string(h->type);
        else if (auto* p = dynamic_cast<const PropEvent*>(&e))
            line += " " + std::to_string(p->type);
        seen.push_back(line);
    }
    // Removes listeners built from the same object and method as in Listen. The two lists of types
    // must stay alike, or the bus would keep a listener to a destroyed component.
    void OnDestroy() override {
        using namespace zantrope::Events;
        for (auto type : {BottleBreakEvent::TYPE, HitTargetEvent::TYPE, PropEvent::TYPE, ShowGiftEvent::TYPE})
            zantrope::GameEvents::RemoveListener(type, zantrope::EventListener(this, &BusLog::On));
    }
};

class ArenaTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        audio = &engine::Audio::UseRecording();
        // A fixed seed makes random choices repeat from run to run.
        engine::Random::Seed(11);
        engine::PhysicsSystem::Current();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().localPosition = {0, 0.3f, -10};
        cam->AddComponent<engine::Camera>();
        bus = engine::GameObject::Create("bus")->AddComponent<BusLog>();
        bus->Listen();
        tables = std::make_shared<zantrope::DateManager>();
        small = MakeWheel("RouletteSmall", 2.1f);
        big = MakeWheel("Roulette", 5);
        big->RouletteSmall = &small->gameObject();
        // This is the same tables object the test fills, so rows added after SetUp reach the
        // wheel.
        big->date = tables;
        big->normeBigRou.path = "Sprites/Arena/wheel_big";
        big->iceBigRou.path = "Sprites/Arena/wheel_big_ice";
        big->normeSmallRou.path = "Sprites/Arena/wheel_small";
        big->iceSmallRou.path = "Sprites/Arena/wheel_small_ice";
        big->sparkPrefab.path = "Prefab/Roulette/Spark";
        engine::GameObject* frost = engine::GameObject::Create("Frost");
        big->IceBgsprite = frost->AddComponent<engine::SpriteRenderer>();
        // The frost starts fully transparent, so any alpha seen later was put there by play.
        big->IceBgsprite->color.a = 0;
        Frames(1);
    }

    zantrope::Roulette* MakeWheel(const char* name, float radius) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().localPosition = {0, 4.2f, 0};
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        go->AddComponent<engine::CircleCollider2D>();
        auto* wheel = go->AddComponent<zantrope::Roulette>();
        wheel->radius = radius;
        wheel->sprite = sprite;
        return wheel;
    }

    // A normal or boss row; the type picks the groups the wheel reads.
    int AddStage(int type, int position, const std::string& target) {
        zantrope::Stagetable row;
        // IDs count from 1 while the returned index counts from 0: the first row has ID 1 and
        // index 0.
        row.ID = static_cast<int>(tables->stagetables.size()) + 1;
        row.type = type;
        row.position = position;
        row.target = target;
        tables->stagetables.push_back(row);
        return static_cast<int>(tables->stagetables.size()) - 1;
    }
    // Special rows have their own table and numbering, so the first one gets id 1 however many
    // normal rows there are.
    int AddSpecial(int type, int position, const std::string& target) {
        zantrope::Specialstagetable row;
        row.id = static_cast<int>(tables->specialstables.size()) + 1;
        row.type = type;
        row.position = position;
        row.target = target;
        tables->specialstables.push_back(row);
        return static_cast<int>(tables->specialstables.size()) - 1;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 120);
    }
    // Rounds to the nearest frame: 0.29 s is 34.8 frames and runs 35, where plain truncation would
    // give 34. Less than half a frame runs none.
    void Seconds(float s) { Frames(static_cast<int>(s * 120 + 0.5f)); }

    // Returns every direct child, whatever its kind. A destroyed object can still be in the list
    // for a while, so those on their way out are skipped.
    static std::vector<engine::GameObject*> Bottles(const zantrope::Roulette& wheel) {
        std::vector<engine::GameObject*> out;
        for (auto& child : wheel.gameObject().Children())
            if (!child->IsDestroying()) out.push_back(child.get());
        return out;
    }

    // Declared before the world and so destroyed after it, which lets it catch what is logged
    // while the world is torn down.
    engine::LogCapture log;
    engine::World world;
    engine::RecordingAudioBackend* audio = nullptr;
    // This and the wheel pointers only borrow: the world owns the objects, so they end with it.
    BusLog* bus = nullptr;
    std::shared_ptr<zantrope::DateManager> tables;
    zantrope::Roulette* big = nullptr;
    zantrope::Roulette* small = nullptr;
};

}  // namespace arena_test
