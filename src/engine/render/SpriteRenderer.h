#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/tween/ColorTarget.h"

namespace engine {

// One SVG picture, centred on its object, one world unit per 100 of its pixels.
class SpriteRenderer : public Renderer, public ColorTarget {
public:
    SpriteRef sprite;
    Color color;  // tint and alpha
    bool flipX = false;
    bool flipY = false;

    void SetSprite(const std::string& path) { sprite.path = path; }
    // The picture's size in world units before the transform (a placeholder for
    // a missing sprite is one unit).
    Vec2 Size() const;

    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }

    bool WorldBounds(Bounds2D& out) const override;
    void Draw(DrawContext& ctx) override;

private:
    const Sprite* Picture() const;
    // The four world corners: bottom left, bottom right, top right, top left.
    void Corners(Vec2 out[4]) const;
    // The last sprite looked up, for its path (a lookup every frame adds up).
    mutable const Sprite* cached = nullptr;
    mutable std::string cachedPath;
};

}  // namespace engine
