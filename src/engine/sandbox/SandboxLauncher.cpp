/*
 * Each frame turns the cannon towards the pointer, redraws the aim line and, on a click, launches
 * a ball along that same direction. Aiming comes first, so a shot uses the current frame's aim.
 */
#include "engine/sandbox/private/SandboxLauncher.h"

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"

namespace engine {

void SandboxLauncher::Update() {
    Transform& t = transform();
    Vec2 from = t.TransformPoint(Vec3(muzzle)).XY();
    // A pointer too low leaves `aimAt` as it was, so the cannon holds its last aim.
    Vec2 pointer = Input::ScreenToWorld(Input::MousePosition());
    // Aim up and away from the cannon, never into the floor.
    if (pointer.y > from.y + 0.2f) aimAt = pointer;
    Vec2 dir = (aimAt - from).Normalized();
    // Zero degrees is straight up and positive turns left: a `dir` of (1, 0) gives -90.
    t.localRotation = std::atan2(-dir.x, dir.y) * kRadToDeg;
    if (LineRenderer* line = aim.Get()) {
        line->positions = {Vec3(from), Vec3(from + dir * 6)};
        line->textureOffset.x -= scrollSpeed * Time::deltaTime;
    }
    if (!Input::GetMouseButtonDown(0) || ball.Empty()) return;
    const GameObject* prototype = Resources::Load(ball.path);
    if (!prototype) return;
    GameObject* shot = Instantiate(prototype, Vec3(from), 0);
    if (auto* body = shot->GetComponent<Rigidbody2D>()) body->SetVelocity(dir * speed);
    ++fired;
    // A small kick back, then home.
    Tweens::Kill(t, true);
    // The Kill above completes a running kick, which as a two-play yoyo ends at its starting
    // scale. Without that, quick shots would take a half-squashed scale as home.
    Tweens::Scale(t, Vec3{1.15f, 0.85f, 1}, 0.06f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
}

ZAN_REGISTER_COMPONENT(SandboxLauncher) {
    type.Field("ball", &SandboxLauncher::ball);
    type.Field("speed", &SandboxLauncher::speed);
    type.Field("scrollSpeed", &SandboxLauncher::scrollSpeed);
    type.Field("aim", &SandboxLauncher::aim);
    type.Field("muzzle", &SandboxLauncher::muzzle);
}

}  // namespace engine
