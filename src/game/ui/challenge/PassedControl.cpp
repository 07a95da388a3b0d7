/*
 * Turns the rays while canrote is set, then ends the animation by hiding its own object, showing
 * the passed mark and running the stored action. CanRote starts the turning and AnimEnd stops it.
 */
#include "game/ui/challenge/PassedControl.h"

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace zantrope {

void PassedControl::Update() {
    if (!canrote) return;
    // Scaling by the frame time keeps the speed independent of the frame rate: a 0.02 second frame
    // turns 0.2 degrees.
    if (engine::GameObject* rays = light.Get()) rays->transform().Rotate(RaySpeed * engine::Time::deltaTime);
}

void PassedControl::CanRote() {
    canrote = true;
}

void PassedControl::AnimEnd() {
    gameObject().SetActive(false);
    if (engine::Image* mark = pass.Get()) mark->gameObject().SetActive(true);
    canrote = false;
    // Taken out before it runs: the action may end this animation again.
    if (std::function<void()> action = std::move(PassAction)) {
        // A moved-from std::function has an unspecified value, so it is emptied explicitly before
        // the action can come back here.
        PassAction = nullptr;
        action();
    }
}

ZAN_REGISTER_COMPONENT(PassedControl) {
    type.Field("light", &PassedControl::light)
        .Field("pass", &PassedControl::pass)
        .Field("canrote", &PassedControl::canrote);
    type.Method("CanRote", &PassedControl::CanRote).Method("AnimEnd", &PassedControl::AnimEnd);
}

}  // namespace zantrope
