#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

namespace engine {
class Graphic;
}

namespace zantrope {

// A moving highlight over a UI image, kept to the image's own picture.
class SetFlowTexMaterial : public engine::Component {
public:
    static constexpr const char* Shader = "UI/Unlit/Flowlight";

    float widthRate = 1, heightRate = 1;     // the picture's size within its texture
    float xOffsetRate = 0, yOffsetRate = 0;  // its lower-left corner within the texture
    engine::Ref<engine::Graphic> maskableGraphic;
    engine::SpriteRef flowTex;
    engine::Color tintCol{1, 1, 1, 1};
    float speed = 2;
    engine::Vec2 tiling{1, 1};
    float amScale = 0.05f;
    float width = 1;

    void Awake() override;
    void Start() override;
    void Update() override;
    void SetShader();
};

}  // namespace zantrope
