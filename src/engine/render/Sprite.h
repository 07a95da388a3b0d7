#pragma once

#include "engine/core/TypeRegistry.h"

#include <string>
#include <string_view>

namespace engine {

struct SpriteAsset {
    static constexpr const char* key = "sprite";
};
// A sprite by resource path: "Sprites/ball" names assets/Sprites/ball.svg.
using SpriteRef = AssetRef<SpriteAsset>;

// One SVG picture. Its natural size is in reference pixels, so at the default
// camera 100 of them make one world unit. It is rasterised per screen size by
// the drawing code (TextureCache).
class Sprite {
public:
    // The cached sprite of a resource path; never null. A file that is missing or
    // does not parse is logged once, naming it, and gives a sprite that is not ok
    // (drawn as a magenta placeholder).
    static const Sprite* Get(std::string_view path);
    // Drops the cache (tests that change the assets root).
    static void ClearCache();

    const std::string& Path() const { return path; }
    const std::string& File() const { return file; }  // as shown in messages
    const std::string& Svg() const { return svg; }
    float Width() const { return width; }
    float Height() const { return height; }
    bool Ok() const { return ok; }
    // Rasterising failed: logs once and marks the sprite broken.
    void MarkBroken(std::string_view why) const;

private:
    std::string path, file, svg;
    float width = 100, height = 100;  // the placeholder is one world unit
    mutable bool ok = false;
};

}  // namespace engine
