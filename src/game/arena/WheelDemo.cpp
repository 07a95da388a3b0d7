/*
 * Drives a wheel scene from its own fields instead of the game rule. Start lays out special rows,
 * a crazy row or a plain level. From then on Update either hands over to SpecialUpdate, which
 * cycles the special rows and fires at pieces, or leaves shooting to the player controller, or,
 * without one, streams bullets through FireAt. Breaks arrive through OnBreak, which in a special
 * level also asks the wheel for the next piece. Shot and break counts go to the run report as they
 * change.
 */
#include "game/arena/WheelDemo.h"

#include "engine/app/RunReport.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/arena/Roulette.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/GunBase.h"
#include "game/shooting/PlayController.h"
#include "game/state/DateManager.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/Names.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

namespace zantrope {
namespace {

constexpr float DoubleGunApart = 2.2f;  // each gun's side offset under the holder

Roulette* Wheel() {
    engine::GameObject* go = engine::GameObject::Find(ObjectNames::Roulette);
    return go ? go->GetComponent<Roulette>() : nullptr;
}

}  // namespace

void WheelDemo::Awake() {
    GameEvents::Subscribe<Events::BottleBreakEvent>(this, &WheelDemo::OnBreak);
}

void WheelDemo::OnDestroy() {
    GameEvents::Unsubscribe<Events::BottleBreakEvent>(this, &WheelDemo::OnBreak);
}

// A run's report says how many bottles broke, so a scripted run can be checked.
void WheelDemo::OnBreak(const Events::Event& e) {
    // The cast holds because this handler is subscribed for BottleBreakEvent alone. A piece gone
    // without being hit is not counted but still brings on the next one below.
    if (static_cast<const Events::BottleBreakEvent&>(e).isHit)
        engine::RunReport::Set("bottlesBroken", ++broken);
    // What the rule does once a piece of a throw or double-gun level is gone.
    Roulette* wheel = Wheel();
    if (specialRows.empty() || !wheel || !wheel->HappyLevel) return;
    if (GameInstance::instance && GameInstance::instance->isDoubleGunGame)
        wheel->SetDoubleGunTag();
    else
        wheel->ThrowBottle();
}

PlayController* WheelDemo::Controller() const {
    engine::GameObject* go = engine::GameObject::Find(ObjectNames::PlayController);
    return go ? go->GetComponent<PlayController>() : nullptr;
}

void WheelDemo::Start() {
    if (PlayController* controller = Controller()) {
        if (!gun.empty()) {
            controller->gunPath = gun;
            controller->ReloadGun();
        }
        // Play starts at once; the rule would wait for the level's opening.
        GameEvents::DispatchEvent(Events::GameStartEvent());
    }
    Roulette* wheel = Wheel();
    if (!wheel) return;
    wheel->showSlots = showSlots;
    if (wheel->RouletteSmall)
        if (auto* small = wheel->RouletteSmall->GetComponent<Roulette>()) small->showSlots = showSlots;
    // The special rows win over crazyRow, and crazyRow over level; front() matches specialIndex,
    // which starts at 0.
    if (!specialRows.empty()) {
        StartSpecial(specialRows.front());
    } else if (crazyRow >= 0) {
        wheel->CleanAllChild();
        wheel->initSpeed(crazyRow);
        wheel->InitCrazyLevel(crazyRow);
        wheel->GameIsStart = true;
        if (wheel->smallRou) wheel->smallRou->GameIsStart = true;
    } else {
        wheel->InitGameStart(level);
    }
    if (!wheelCall.empty()) wheel->CallMethod(wheelCall);
}

void WheelDemo::StartSpecial(int row) {
    Roulette* wheel = Wheel();
    GameInstance* game = GameInstance::instance;
    const DateManager* tables =
        wheel && wheel->date ? wheel->date.get() : (game ? game->date.get() : nullptr);
    // A row outside the table changes nothing here; coming after EndSpecial, that means an emptied
    // wheel until the next row's turn.
    if (!wheel || !game || !tables || row < 0 || static_cast<size_t>(row) >= tables->specialstables.size())
        return;
    // The wheel reads the special row of the level being played.
    game->Level = row * 5;
    const int kind = tables->specialstables[static_cast<size_t>(row)].type;
    if (kind == 1) {
        if (auto* circle = wheel->GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(true);
        if (wheel->sprite) wheel->sprite->SetEnabled(true);
        wheel->MoveBackAnim();
    } else {
        // Parked at once: the rule parks the wheels during the level's intro.
        wheel->MoveToTopAnim();
        // Completing the tweens puts both wheels at their end positions before the layout below.
        engine::Tweens::Complete(wheel->transform());
        if (wheel->smallRou) engine::Tweens::Complete(wheel->smallRou->transform());
    }
    wheel->initSpactiLevel(row);
    if (game->isDoubleGunGame)
        if (PlayController* controller = Controller())
            controller->CreatDoubleGun({-DoubleGunApart, 0, 0}, {DoubleGunApart, 0, 0});
}

void WheelDemo::EndSpecial() {
    Roulette* wheel = Wheel();
    if (!wheel) return;
    wheel->CleanAllChild();
    if (wheel->Bowi) engine::Destroy(wheel->Bowi.Get());
    wheel->HappyLevel = false;
    // While this flag is set, SpecialUpdate fires both guns and OnBreak calls SetDoubleGunTag, so
    // it must not carry over into a single-gun row.
    if (GameInstance::instance && GameInstance::instance->isDoubleGunGame) {
        GameInstance::instance->isDoubleGunGame = false;
        if (PlayController* controller = Controller()) controller->ReloadGun();
    }
}

// Picks the piece with the smallest |x| among the wheel's children and Bowi; on a tie the first
// one stays. `at` is left untouched when nothing qualifies.
bool WheelDemo::PieceToAim(engine::Vec2& at) const {
    Roulette* wheel = Wheel();
    if (!wheel) return false;
    bool found = false;
    float best = 0;
    auto consider = [&](engine::GameObject& piece) {
        if (piece.IsDestroying() || !piece.activeInHierarchy()) return;
        engine::Vec2 p = piece.transform().Position().XY();
        if (std::abs(p.x) > 5 || p.y < -5 || p.y > 9) return;
        const float d = std::abs(p.x);
        if (found && d >= best) return;
        // Lead the piece by the bullet's flight time.
        if (auto* body = piece.GetComponent<engine::Rigidbody2D>();
            body && body->bodyType == engine::RigidbodyType2D::Dynamic) {
            // The flight time is taken to where the piece is now, from the fixed point (0, -5.5).
            // A piece at (3, -1.5) is 5 units off, so at bulletSpeed 24 t is about 0.21 s; moving
            // at (-2, 0) with gravityScale 1, it is aimed at near (2.58, -1.71).
            const engine::Vec2 gap = p - engine::Vec2{0, -5.5f};
            const float t = std::sqrt(gap.x * gap.x + gap.y * gap.y) / bulletSpeed;
            p = p + body->velocity() * t + engine::Vec2{0, -4.9f * body->gravityScale * t * t};
        }
        found = true, best = d, at = p;
    };
    for (auto& child : wheel->gameObject().Children()) consider(*child);
    if (engine::GameObject* piece = wheel->Bowi.Get()) consider(*piece);
    return found;
}

void WheelDemo::SpecialUpdate(PlayController* controller) {
    specialTime += engine::Time::deltaTime;
    // A single row is played without end, as there is no other to change to. Three rows go 0, 1,
    // 2, 0.
    if (specialTime >= specialSeconds && specialRows.size() > 1) {
        specialTime = 0;
        EndSpecial();
        specialIndex = (specialIndex + 1) % specialRows.size();
        StartSpecial(specialRows[specialIndex]);
        return;
    }
    if (fireEvery <= 0) return;
    sinceShot += engine::Time::deltaTime;
    if (sinceShot < fireEvery) return;
    // Time beyond fireEvery is dropped, so at most one shot, or one pair, falls in a frame.
    sinceShot = 0;
    Roulette* wheel = Wheel();
    const bool doubleGun = GameInstance::instance && GameInstance::instance->isDoubleGunGame;
    if (doubleGun && controller) {
        controller->LeftGunShot();
        controller->RightGunShot();
        engine::RunReport::Set("shots", shots += 2);
        return;
    }
    engine::Vec2 at;
    if (wheel && wheel->HappyLevel) {
        // With no piece in range this shot is skipped, and the next try comes fireEvery seconds
        // later.
        if (PieceToAim(at)) FireAt(at);
    } else {
        sweep += fireEvery;
        FireAt({4.5f * std::sin(sweep * 1.3f), 4.2f});
    }
}

void WheelDemo::Update() {
    if (!specialRows.empty()) {
        SpecialUpdate(Controller());
        return;
    }
    if (PlayController* controller = Controller()) {
        if (engine::Input::GetMouseButtonDown(0)) engine::RunReport::Set("shots", ++shots);
        // The controller arms itself when it starts; the demo's gun replaces that one after.
        if (!gun.empty() && !gunSwapped) {
            gunSwapped = true;
            controller->gunPath = gun;
            controller->ReloadGun();
            // The trigger waits for a later frame, so holdTrigger below acts on the gun in place
            // after the swap.
            return;
        }
        // Shoot is called once; while gunShoot is still null the check repeats on later frames.
        if (holdTrigger && !triggerHeld && controller->gunShoot) {
            controller->gunShoot->Shoot();
            triggerHeld = true;
        }
        return;
    }
    if (engine::Input::GetMouseButtonDown(0))
        FireAt(engine::Input::ScreenToWorld(engine::Input::MousePosition()));
    // Also keeps the loop below finite: a zero step would leave sinceShot unchanged.
    if (fireEvery <= 0) return;
    sinceShot += engine::Time::deltaTime;
    // A long frame is caught up: 0.25 s at fireEvery 0.1 fires two shots and carries about 0.05 s
    // over.
    while (sinceShot >= fireEvery) {
        sinceShot -= fireEvery;
        // A slow sweep across the wheel, as a player holding the trigger would.
        sweep += fireEvery;
        // The aim swings over x -4.5..4.5, one full cycle taking 2 pi / 1.3, about 4.8 s of
        // firing.
        FireAt({4.5f * std::sin(sweep * 1.3f), 4.2f});
    }
}

void WheelDemo::FireAt(engine::Vec2 point) {
    const engine::GameObject* prototype = bullet.Empty() ? nullptr : engine::Resources::Load(bullet.path);
    if (!prototype) return;
    // The bullet starts 1.5 above the controller's gun, else 1 above the object found by the
    // controller's name, else at this fixed place.
    engine::Vec2 from{0, -6.4f};
    PlayController* controller = Controller();
    if (controller && controller->gun)
        from = controller->gun->transform().Position().XY() + engine::Vec2{0, 1.5f};
    else if (engine::GameObject* gun = engine::GameObject::Find(ObjectNames::PlayController))
        from = gun->transform().Position().XY() + engine::Vec2{0, 1};
    engine::Vec2 dir = point - from;
    const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // A target on the starting point gives no direction, and the division below needs a length
    // above zero.
    if (length < 1e-4f) return;
    dir = dir * (1 / length);
    // Zero degrees is straight up and angles grow counter-clockwise: a shot to the right, (1, 0),
    // gets -90.
    const float angle = std::atan2(-dir.x, dir.y) * 180 / std::numbers::pi_v<float>;
    engine::GameObject* shot = engine::Instantiate(prototype, engine::Vec3(from), angle);
    // Each bullet is a volley of its own, with itself as the one member.
    if (auto* b = shot->GetComponent<Bullet>()) Bullet::MarkVolley(*b, {b->AsVolleyBullet()});
    if (auto* body = shot->GetComponent<engine::Rigidbody2D>()) body->SetVelocity(dir * bulletSpeed);
    engine::RunReport::Set("shots", ++shots);
}

ZAN_REGISTER_COMPONENT(WheelDemo) {
    type.Field("level", &WheelDemo::level)
        .Field("crazyRow", &WheelDemo::crazyRow)
        .Field("fireEvery", &WheelDemo::fireEvery)
        .Field("bulletSpeed", &WheelDemo::bulletSpeed)
        .Field("bullet", &WheelDemo::bullet)
        .Field("showSlots", &WheelDemo::showSlots)
        .Field("gun", &WheelDemo::gun)
        .Field("holdTrigger", &WheelDemo::holdTrigger)
        .Field("wheelCall", &WheelDemo::wheelCall)
        .Field("specialRows", &WheelDemo::specialRows)
        .Field("specialSeconds", &WheelDemo::specialSeconds);
}

}  // namespace zantrope
