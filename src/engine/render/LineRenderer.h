#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <vector>

namespace engine {

// A strip through its points, `width` wide. With a texture, the picture repeats
// along the line: u = distance (world units) x textureScale.x + textureOffset.x,
// one copy per whole u; scrolling the offset moves a dotted line along itself.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;  // false: points are local to the object
    float width = 0.1f;
    Color color;
    SpriteRef texture;
    Vec2 textureScale{1, 1};
    Vec2 textureOffset;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(n > 0 ? static_cast<size_t>(n) : 0); }
    void SetPosition(int index, Vec3 p);
    Vec3 GetPosition(int index) const;

    bool WorldBounds(Bounds2D& out) const override;
    void Draw(DrawContext& ctx) override;

private:
    std::vector<Vec2> WorldPoints() const;
};

}  // namespace engine
