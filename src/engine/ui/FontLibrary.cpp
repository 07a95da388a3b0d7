// The font library's functions, forwarded to the library opened on first use (core/LateLibrary.h).
#ifdef ZAN_LATE_ADDONS

#include "engine/core/LateLibrary.h"

#include <SDL2/SDL_ttf.h>

namespace {
// Library handle shared by the forwards below, which carry SDL_ttf's own C names and signatures,
// so calling code needs no change. The value after each function name fits that function's return
// type and reads to a caller as failure or nothing: -1 from TTF_Init, null for a font or surface,
// 0 for a measure.
engine::LateLibrary fonts("libSDL2_ttf-2.0.so.0");
}  // namespace

extern "C" {

int TTF_Init(void) {
    ZAN_LATE_CALL(fonts, TTF_Init, -1);
}
int TTF_WasInit(void) {
    ZAN_LATE_CALL(fonts, TTF_WasInit, 0);
}
TTF_Font* TTF_OpenFontIndex(const char* file, int ptsize, long index) {
    ZAN_LATE_CALL(fonts, TTF_OpenFontIndex, nullptr, file, ptsize, index);
}
// Nothing is returned here, so void() fills the place of the value with an expression of type
// void.
void TTF_CloseFont(TTF_Font* font) {
    ZAN_LATE_CALL(fonts, TTF_CloseFont, void(), font);
}
int TTF_FontAscent(const TTF_Font* font) {
    ZAN_LATE_CALL(fonts, TTF_FontAscent, 0, font);
}
int TTF_FontHeight(const TTF_Font* font) {
    ZAN_LATE_CALL(fonts, TTF_FontHeight, 0, font);
}
int TTF_FontLineSkip(const TTF_Font* font) {
    ZAN_LATE_CALL(fonts, TTF_FontLineSkip, 0, font);
}
// 0 is also SDL_ttf's answer for a character the font lacks.
int TTF_GlyphIsProvided32(TTF_Font* font, Uint32 ch) {
    ZAN_LATE_CALL(fonts, TTF_GlyphIsProvided32, 0, font, ch);
}
int TTF_GlyphMetrics32(TTF_Font* font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance) {
    ZAN_LATE_CALL(fonts, TTF_GlyphMetrics32, -1, font, ch, minx, maxx, miny, maxy, advance);
}
SDL_Surface* TTF_RenderGlyph32_Blended(TTF_Font* font, Uint32 ch, SDL_Color fg) {
    ZAN_LATE_CALL(fonts, TTF_RenderGlyph32_Blended, nullptr, font, ch, fg);
}

}  // extern "C"

#endif
