/*
 * Draws a rectangle filled with a chosen part of a texture and tinted; when no texture can be had,
 * the rectangle is still queued and flushed with a null one.
 */
#include "engine/ui/private/RawImage.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace engine {

void RawImage::Draw(UiPainter& painter, const UiRect& r) {
    Color c = Tint(painter);
    SDL_Texture* tex = nullptr;
    if (!texture.Empty() && painter.ctx->textures) {
        const Sprite* s = Sprite::Get(texture.path);
        // A rectangle 200 pixels wide that shows a uvSize.x of 0.5 asks for a texture 400 pixels
        // wide; the 1e-3 floor keeps a zero uvSize from dividing by zero.
        Vec2 px = r.Size() * painter.PixelScale();
        // The texture is as large as the whole picture the rectangle shows part of.
        if (s->Ok())
            tex = painter.ctx->textures->ForSprite(*s, std::max(1.0f, px.x / std::max(1e-3f, uvSize.x)),
                                                   std::max(1.0f, px.y / std::max(1e-3f, uvSize.y)));
    }
    painter.Rect(r, uvOffset.x, uvOffset.y, uvOffset.x + uvSize.x, uvOffset.y + uvSize.y, c);
    if (tex) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    painter.Flush(tex);
}

ZAN_REGISTER_COMPONENT(RawImage) {
    RegisterGraphicFields(type);
    type.Field("texture", &RawImage::texture)
        .Field("uvOffset", &RawImage::uvOffset)
        .Field("uvSize", &RawImage::uvSize);
}

}  // namespace engine
