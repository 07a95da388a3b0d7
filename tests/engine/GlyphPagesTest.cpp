/*
 * Looks up two glyphs in turn and checks that the page's picture shows the second without altering
 * the first. The first glyph's pixels are copied out before the second lookup, so the later
 * comparison does not depend on the live surface.
 */
#include "engine/ui/FontCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace engine;

namespace {

// Rows are copied one at a time because pitch, the byte distance between rows, can exceed the
// width in bytes. The factor 4 assumes four-byte pixels.
std::vector<Uint8> Region(const SDL_Surface* s, const SDL_Rect& r) {
    std::vector<Uint8> out;
    for (int y = r.y; y < r.y + r.h; ++y) {
        auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch + r.x * 4;
        out.insert(out.end(), row, row + r.w * 4);
    }
    return out;
}

// A page already drawn gets the glyphs added to it later, and keeps the old ones.
TEST(GlyphPages, APictureTakesInGlyphsAddedAfterIt) {
    const auto& chain = FontCache::Get().Chain("text", 32);
    ASSERT_FALSE(chain.empty());
    GlyphPages pages(nullptr);
    const Glyph& a = pages.Find(chain.front(), U'A');
    ASSERT_GE(a.page, 0);
    const SDL_Surface* picture = pages.Picture(a.page);
    ASSERT_NE(picture, nullptr);
    std::vector<Uint8> aBefore = Region(picture, a.rect);

    const Glyph& b = pages.Find(chain.front(), U'B');
    ASSERT_EQ(b.page, a.page);
    picture = pages.Picture(b.page);
    EXPECT_EQ(Region(picture, a.rect), aBefore);
    std::vector<Uint8> bPixels = Region(picture, b.rect);
    int lit = 0;
    for (size_t i = 3; i < bPixels.size(); i += 4) {
        lit += bPixels[i] > 0;
        // Premultiplied white: colour equals alpha.
        EXPECT_EQ(bPixels[i - 1], bPixels[i]);
    }
    EXPECT_GT(lit, 20);
}

}  // namespace
