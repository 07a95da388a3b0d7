#pragma once

#include "engine/render/Renderer.h"
#include "engine/tween/ColorTarget.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextTarget.h"

#include <string>

namespace engine {

// A text in the world, sorted with the sprites: `fontSize` in reference pixels
// (100 make a world unit), placed by `anchor` around its object.
class TextMesh : public Renderer, public TextTarget, public ColorTarget {
public:
    std::string text;
    std::string font = "text";
    float fontSize = 40;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Color color{1, 1, 1, 1};
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;

    const std::string& GetText() const override { return text; }
    void SetText(std::string value) override { text = std::move(value); }
    TextSpace Space() const override { return TextSpace::World; }
    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }

    bool WorldBounds(Bounds2D& out) const override;
    void Draw(DrawContext& ctx) override;

private:
    TextBlock block;
    std::string laidText;
    int laidPixels = -1;
};

}  // namespace engine
