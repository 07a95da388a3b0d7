#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "game/classic/GameRule.h"
#include "game/shooting/GunBase.h"
#include "game/shooting/PlayController.h"
#include "game/state/Boot.h"
#include "game/ui/LevelUI.h"

#include <memory>
#include <string>

namespace bench {

// A classic level in play for the frame benchmarks: the rule, the wheels and their
// bottles, the HUD and the Gatling gun pouring bullets in, drawn into `target` if given.
class ClassicPlay {
public:
    ~ClassicPlay() {
        if (target && world) engine::RenderSystem::Of(*world).SetTarget(nullptr);
        world.reset();
        engine::Audio::SetBackend(nullptr);
        engine::Prefs::SetCurrent(nullptr);
    }

    // Into play with the screen full of bullets; the reason on failure.
    std::string Start(engine::SoftwareTarget* drawTo) {
        target = drawTo;
        engine::Random::Seed(1);  // the same frames every run
        engine::Prefs::SetCurrent(engine::Prefs::InMemory());
        engine::Audio::UseRecording();
        world = std::make_unique<engine::World>();
        world->AddSystem(std::make_unique<engine::InputSystem>());
        world->AddSystem(std::make_unique<engine::PhysicsSystem>());
        if (target) {
            target->drawEveryFrame = true;
            engine::RenderSystem::Of(*world).SetTarget(target);
        }
        if (!zantrope::Boot("Menu")) return "the Menu scene does not load";
        world->Step(1.0f / 120);
        rule = engine::FindObjectOfType<zantrope::GameRule>();
        controller = engine::FindObjectOfType<zantrope::PlayController>();
        if (!rule || !controller) return "the Menu scene has no GameRule or PlayController";
        hud = engine::FindObjectOfType<zantrope::LevelUI>();
        if (!hud) return "the rule made no LevelUI";
        Play();
        // The stream fills the screen, and the texts' glyphs are made.
        for (int i = 0; i < 600; ++i) world->Step(1.0f / 120);
        return {};
    }

    // A cleared level is set up again: every frame after is one of play.
    bool NeedsReplay() const { return !rule->isGameing; }
    // Into play the way the player goes: the intro's start, later the level card's end.
    void Play() {
        if (!started)
            hud->GameStart();
        else
            hud->NextLevel();
        started = true;
        rule->BullNum = -1;  // bullets never run out
        controller->gunPath = "Prefab/gun/GatlingGun";
        controller->ReloadGun();
        world->Step(1.0f / 120);
        if (zantrope::GunBase* gun = controller->gunShoot.Get()) gun->Shoot();
    }
    void Step() { world->Step(1.0f / 120); }

private:
    engine::LogCapture quiet;
    std::unique_ptr<engine::World> world;
    engine::SoftwareTarget* target = nullptr;
    zantrope::GameRule* rule = nullptr;
    zantrope::PlayController* controller = nullptr;
    zantrope::LevelUI* hud = nullptr;
    bool started = false;
};

}  // namespace bench
