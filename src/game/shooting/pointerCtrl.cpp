#include "game/shooting/pointerCtrl.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/PreFrameRaycast.h"

#include <cmath>

namespace zantrope {

void pointerCtrl::Start() {
    if (!lRenderer) lRenderer.Reset(GetComponent<engine::LineRenderer>());
    if (!raycast) raycast.Reset(GetComponent<PreFrameRaycast>());
    if (engine::LineRenderer* line = lRenderer.Get(); line && line->positionCount() < 2)
        line->SetPositionCount(2);
}

void pointerCtrl::Update() {
    engine::LineRenderer* line = lRenderer.Get();
    if (!line) return;
    line->textureOffset.x += engine::Time::deltaTime * aniDir * scrollSpeed;
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, transform().Position());
    PreFrameRaycast* probe = raycast.Get();
    if (!probe) {
        // Said once: a template without its probe would say it every frame.
        if (!probeMissingLogged) engine::Log::Warning("{}: raycast is null", gameObject().name);
        probeMissingLogged = true;
        return;
    }
    const engine::RaycastHit2D& hit = probe->GetHitInfo();
    engine::Collider2D* collider = hit.collider.Get();
    if (!collider || !collider->gameObject().CompareTag(Bullet::DESTROYABLE_TAG)) return;
    line->SetPosition(1, engine::Vec3(hit.point));
    // The line repeats its texture per world unit, so the dashes keep their size
    // however long the line is; its texture scale stays as the template set it.
    if (engine::GameObject* marker = pointer.Get()) {
        if (auto* renderer = marker->GetComponent<engine::Renderer>()) renderer->SetEnabled(true);
        marker->transform().SetPosition(engine::Vec3(hit.point));
        marker->transform().SetRotation(FacingAngle(hit.normal, transform().Up()));
    }
}

float pointerCtrl::FacingAngle(engine::Vec2 normal, engine::Vec2 up) {
    // A look rotation with forward = normal and the given up, then its z Euler
    // angle (rotations apply z, then x, then y).
    struct V {
        float x, y, z;
    };
    auto cross = [](V a, V b) {
        return V{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    auto norm = [](V a) {
        float l = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
        return l > 1e-6f ? V{a.x / l, a.y / l, a.z / l} : V{0, 0, 0};
    };
    V f = norm({normal.x, normal.y, 0});
    V u = {up.x, up.y, 0};
    V r = norm(cross(u, f));
    if (r.x == 0 && r.y == 0 && r.z == 0) return 0;  // up along the normal: no defined turn
    V u2 = cross(f, r);
    // The matrix's columns are r, u2, f; z = atan2(m10, m11).
    return std::atan2(r.y, u2.y) * engine::kRadToDeg;
}

ZAN_REGISTER_COMPONENT(pointerCtrl) {
    type.Field("scrollSpeed", &pointerCtrl::scrollSpeed);
    type.Field("pulseSpeed", &pointerCtrl::pulseSpeed);
    type.Field("noiseSize", &pointerCtrl::noiseSize);
    type.Field("maxWidth", &pointerCtrl::maxWidth);
    type.Field("minWidth", &pointerCtrl::minWidth);
    type.Field("aniTime", &pointerCtrl::aniTime);
    type.Field("aniDir", &pointerCtrl::aniDir);
    type.Field("lRenderer", &pointerCtrl::lRenderer);
    type.Field("pointer", &pointerCtrl::pointer);
    type.Field("raycast", &pointerCtrl::raycast);
}

}  // namespace zantrope
