/*
 * Keeps a chain of thrown bottles going. Start makes the first throw and then listens for
 * BottleBreakEvent, and each such event, whatever it carries, leads to one more ThrowBottle. A
 * piece becomes a child of the thrower and is launched from one side towards the other; OnDestroy
 * ends the listening.
 */
#include "game/arena/Throwbottle.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"

namespace zantrope {

void Throwbottle::Start() {
    ThrowBottle();
    GameEvents::Subscribe<Events::BottleBreakEvent>(this, &Throwbottle::isBreakOneBottle);
    listening = true;
}

void Throwbottle::OnDestroy() {
    // Destroyed before Start ran, the component has no subscription to give back.
    if (!listening) return;
    GameEvents::Unsubscribe<Events::BottleBreakEvent>(this, &Throwbottle::isBreakOneBottle);
    listening = false;
}

void Throwbottle::isBreakOneBottle(const Events::Event&) {
    ThrowBottle();
}

void Throwbottle::ThrowBottle() {
    // A piece going with the thrower's own teardown must not start another throw.
    if (gameObject().IsDestroying()) return;
    const engine::GameObject* prototype = engine::Resources::Load(PiecePath);
    if (!prototype) {
        engine::Log::Error("Throwbottle '{}': the piece {} did not load", gameObject().name, PiecePath);
        return;
    }
    // The upper bound is exclusive, so side is 0 or 1: 1 starts at x = 7 and is pushed left, 0
    // starts at x = -7 and is pushed right.
    const int side = engine::Random::Range(0, 2);
    engine::GameObject* piece = engine::Instantiate(prototype, &gameObject());
    piece->transform().localPosition = {-FromX, 0, 0};
    piece->SetActive(true);
    const float fx = side == 1 ? -leftpower : leftpower;
    piece->transform().SetPosition({side == 1 ? FromX : -FromX, 0, 0});
    auto* body = piece->AddComponent<engine::Rigidbody2D>();
    piece->transform().SetRotation(static_cast<float>(engine::Random::Range(30, 90)));
    body->AddForce({fx, upPower}, engine::ForceMode2D::Impulse);
    body->SetAngularVelocity(300);
}

ZAN_REGISTER_COMPONENT(Throwbottle) {
    type.Field("upPower", &Throwbottle::upPower)
        .Field("leftpower", &Throwbottle::leftpower)
        .Method("ThrowBottle", &Throwbottle::ThrowBottle);
}

}  // namespace zantrope
