#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class LineRenderer;
}  // namespace engine

namespace zantrope {

class PreFrameRaycast;

// The aim line: a scrolling laser from the gun to the first breakable piece its
// ray meets. Over empty space the far end stays where it last was.
class pointerCtrl : public engine::Component {
public:
    float scrollSpeed = 0.5f;
    float pulseSpeed = 1.5f;
    float noiseSize = 1;
    float maxWidth = 0.5f;
    float minWidth = 0.5f;
    float aniTime = 0;
    float aniDir = 1;
    engine::Ref<engine::LineRenderer> lRenderer;
    engine::Ref<engine::GameObject> pointer;  // optional marker at the hit point
    engine::Ref<PreFrameRaycast> raycast;

    void Start() override;
    void Update() override;

    // The z angle of a marker facing along `normal` with `up` as its up, the only
    // turn a flat picture can show.
    static float FacingAngle(engine::Vec2 normal, engine::Vec2 up);

private:
    bool probeMissingLogged = false;
};

}  // namespace zantrope
