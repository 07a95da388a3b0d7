#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextTarget.h"

#include <string>

namespace engine {

// A text on a canvas, in the font list's faces for its role ("text", "bold",
// "title"), falling back face by face so every language shows. Sizes are canvas
// units. Best fit takes the largest size from `maxSize` down to `minSize` that fits
// the rectangle. An outline (a ring of copies) or a drop shadow goes under it.
class Text : public Graphic, public TextTarget {
public:
    std::string text;
    std::string font = "text";
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = true;
    bool bestFit = false;
    float minSize = 10, maxSize = 40;
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{0, 0};

    Text() { color = {0.106f, 0.122f, 0.231f, 1}; }

    const std::string& GetText() const override { return text; }
    void SetText(std::string value) override { text = std::move(value); }
    TextSpace Space() const override { return TextSpace::Screen; }

    // The size best fit chose on the last draw (fontSize without best fit).
    float ShownSize() const { return shownSize; }
    // The last layout drawn (tests: boxes, lines).
    const TextBlock& LastBlock() const { return block; }
    // The rectangle the last layout was made for, in output pixels.
    Vec2 LaidBox() const { return laidBox; }
    // The last layout drawn is wider than the text's rectangle by more than `slack` of
    // its width, or its glyphs reach higher or lower by more than `inkSlack` of its height.
    bool Overflows(float slack = 0, float inkSlack = 0) const;

    void Draw(UiPainter& painter, const UiRect& rect) override;

private:
    TextStyle StyleAt(float size, float scale) const;
    // The product of the local scales from this element up to its canvas.
    float ScaleInCanvas() const;
    TextBlock block;
    float shownSize = 0;
    // What the cached block was made for.
    std::string laidText, laidLanguage;
    int laidPixels = -1;
    Vec2 laidBox;
    float laidSize = -1;
};

}  // namespace engine
