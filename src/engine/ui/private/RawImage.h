#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture drawn through a texture rectangle of its own (offset and size in 0..1),
// for scrolling or tiled backgrounds.
class RawImage : public Graphic {
public:
    SpriteRef texture;
    Vec2 uvOffset{0, 0};
    Vec2 uvSize{1, 1};

    void Draw(UiPainter& painter, const UiRect& rect) override;
};

}  // namespace engine
