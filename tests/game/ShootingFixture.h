#pragma once
// A headless world with real physics, a camera (bullets and shells leave its view)
// and a log of the bus's events, for the shooting tests.

#include "engine/audio/Audio.h"
#include "engine/audio/private/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/shooting/BullShellControl.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/GunBase.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"
#include "game/state/GameSound.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace shooting_test {

// Counts the events of the bus it listens to, in the order they came.
class EventLog : public engine::Component {
public:
    std::vector<std::string> seen;
    void Listen(std::string_view type) {
        types.emplace_back(type);
        zantrope::GameEvents::AddListener(type, zantrope::EventListener(this, &EventLog::On));
    }
    int Count(std::string_view type) const {
        int n = 0;
        for (auto& s : seen) n += s == type;
        return n;
    }
    void On(const zantrope::Events::Event& e) { seen.emplace_back(e.Type); }
    void OnDestroy() override {
        for (auto& t : types)
            zantrope::GameEvents::RemoveListener(t, zantrope::EventListener(this, &EventLog::On));
    }

private:
    std::vector<std::string> types;
};

class ShootingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        audio = &engine::Audio::UseRecording();
        engine::Random::Seed(7);
        engine::PhysicsSystem::Current();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().localPosition = {0, 0, -10};
        cam->AddComponent<engine::Camera>();
        events = engine::GameObject::Create("events")->AddComponent<EventLog>();
        for (auto type : {zantrope::Events::MissEvent::TYPE, zantrope::Events::ShotEvent::TYPE,
                          zantrope::Events::HitTargetEvent::TYPE})
            events->Listen(type);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 120);
    }
    // Runs frames until `seconds` of game time have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 120 + 0.5f)); }

    // A gun from its template, standing where the player holds it.
    zantrope::GunBase* MakeGun(const std::string& path, engine::Vec3 at = {0, -7.6f, 0}) {
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load(path), at, 0);
        return go ? go->GetComponent<zantrope::GunBase>() : nullptr;
    }
    void MakeSoundPlayer() { engine::Instantiate(engine::Resources::Load("Prefab/GameSound")); }
    // Live bullets and shells (not those being destroyed).
    static std::vector<zantrope::Bullet*> Bullets() { return engine::FindObjectsOfType<zantrope::Bullet>(); }
    static size_t Shells() { return engine::FindObjectsOfType<zantrope::BullShellControl>().size(); }
    // Times (game seconds) at which `clip` was asked to play.
    std::vector<double> PlayTimes(const std::string& clip) const {
        std::vector<double> out;
        for (auto& r : audio->Requests())
            if (r.kind == engine::AudioRequest::Kind::Play && r.clip == clip) out.push_back(r.time);
        return out;
    }

    // A static box: a bottle when tagged "Destroyable", else a wheel or wall.
    engine::GameObject* Box(const char* name, engine::Vec2 at, engine::Vec2 size,
                            const char* tag = "Untagged") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->tag = tag;
        go->transform().localPosition = engine::Vec3(at);
        go->AddComponent<engine::BoxCollider2D>()->size = size;
        return go;
    }

    engine::LogCapture log;
    engine::World world;
    engine::RecordingAudioBackend* audio = nullptr;
    EventLog* events = nullptr;
};

}  // namespace shooting_test
