#pragma once

#include "engine/render/Renderer.h"
#include "engine/tween/ColorTarget.h"

namespace engine {

// A point light drawn as a tinted glow added to what lies under it.
class Light2D : public Renderer, public ColorTarget {
public:
    Color color;
    float intensity = 1;
    float radius = 3;  // world units to where the glow fades out

    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }

    bool WorldBounds(Bounds2D& out) const override;
    void Draw(DrawContext& ctx) override;
};

}  // namespace engine
