/*
 * Turns world quads into pixels by one of two paths: batched through SDL's geometry call, or
 * blitted straight into a surface when one is set and the picture is at hand. Quad only queues;
 * Flush picks the path, and Submit hands SDL the flushed batch. Both paths share the vertex and
 * index lists and the pending background, so each settles what the other left before it draws. A
 * batch flushed last stays undrawn until Submit or BeginDirect runs.
 */
#include "engine/render/DrawContext.h"

#include "engine/render/SoftwareBlit.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

SDL_Color ToSdlColor(Color c) {
    // Rounds to the nearest step after clamping: 0.5 gives 127.5, stored as 128, and 1.7 gives
    // 255.
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void DrawContext::Quad(const Vec2 corners[4], float u0, float v0, float u1, float v1, Color color) {
    SDL_Color c = ToSdlColor(color);
    int base = static_cast<int>(vertices.size());
    const float us[4] = {u0, u1, u1, u0};
    // The corners start at the bottom while v0 is the picture's top, so the first two take v1.
    const float vs[4] = {v1, v1, v0, v0};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = ToPixels(corners[i]);
        vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{us[i], vs[i]}});
    }
    // Two triangles share the diagonal from corner 0 to corner 2. With four vertices already
    // queued the indices are 4, 5, 6 and 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void FillSurfaceRect(SDL_Surface* s, const SDL_Rect& rect, SDL_Color c) {
    SDL_Rect r;
    SDL_Rect whole{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&rect, &whole, &r)) return;
    Uint32 colour = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
    // Plain stores: SDL's fill bypasses the cache, and everything drawn next
    // reads these pixels back.
    for (int y = r.y; y < r.y + r.h; ++y) {
        // The pitch counts bytes, so the row is found through a byte pointer before stepping r.x
        // whole pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + r.x;
        std::fill_n(row, r.w, colour);
    }
}

void DrawContext::FillBackground() {
    if (!backgroundPending) return;
    backgroundPending = false;
    FillSurfaceRect(backgroundSurface, backgroundRect,
                    {backgroundColor.r, backgroundColor.g, backgroundColor.b, 255});
}

void DrawContext::BeginDirect() {
    Submit();
    // SDL may still hold the geometry given to it. It has to reach the surface now, or it would
    // land on top of pixels blitted later.
    if (sdlPending) SDL_RenderFlush(renderer);
    sdlPending = false;
    FillBackground();
}

void DrawContext::Flush(SDL_Texture* texture, bool additive) {
    const SDL_Surface* picture = direct && texture ? textures->Picture(texture) : nullptr;
    bool opaque = picture && textures->IsOpaque(texture), white = picture && textures->IsWhite(texture);
    Flush(texture, picture, additive, opaque, white, picture ? textures->Shown(texture) : nullptr);
}

void DrawContext::Flush(SDL_Texture* texture, const SDL_Surface* picture, bool additive, bool opaque,
                        bool white, const ShownSpan* shown) {
    if (vertices.size() == batchVertices) return;
    if (direct && picture) {
        Submit();
        // Submit has removed the older batch, so the quads of this flush now start at index 0.
        const SDL_Vertex* first = vertices.data();
        SDL_Color c = first[0].color;
        if (backgroundPending && opaque && !additive && !white && c.r == 255 && c.g == 255 && c.b == 255 &&
            c.a == 255) {
            // An opaque picture over the whole view hides the background: skip it.
            SDL_FPoint corners[4] = {first[0].position, first[1].position, first[2].position,
                                     first[3].position};
            if (QuadCovers(backgroundRect, corners)) backgroundPending = false;
        }
        BeginDirect();
        for (size_t i = 0; i + 3 < vertices.size(); i += 4) {
            const SDL_Vertex* v = &vertices[i];
            SDL_FPoint corners[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
            // Vertex 3 is the top left corner and carries u0, v0; vertex 1 is the bottom right and
            // carries u1, v1.
            BlitQuad(direct, clip, picture, corners, v[3].tex_coord.x, v[3].tex_coord.y, v[1].tex_coord.x,
                     v[1].tex_coord.y, v[0].color, additive, opaque, white, shown);
        }
        vertices.clear();
        indices.clear();
        return;
    }
    // A change of texture or blend mode ends the held batch. Submit draws just that batch, and the
    // newly queued quads stay to begin the next one.
    if (batchVertices > 0 && (texture != batchTexture || additive != batchAdditive)) Submit();
    batchTexture = texture;
    batchAdditive = additive;
    batchVertices = vertices.size();
    batchIndices = indices.size();
}

void DrawContext::Submit() {
    if (batchVertices == 0) return;
    FillBackground();
    SDL_BlendMode mode = batchAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (batchTexture)
        SDL_SetTextureBlendMode(batchTexture, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(batchVertices), indices.data(),
                       static_cast<int>(batchIndices));
    sdlPending = true;
    // Quads queued since the flush stay, numbered from the front again.
    vertices.erase(vertices.begin(), vertices.begin() + static_cast<long>(batchVertices));
    indices.erase(indices.begin(), indices.begin() + static_cast<long>(batchIndices));
    // After a batch of 4 vertices is removed, the next quad's indices 4 to 7 become 0 to 3.
    for (int& i : indices) i -= static_cast<int>(batchVertices);
    batchVertices = batchIndices = 0;
}

void DrawContext::SolidQuad(const Vec2 corners[4], Color color, bool additive) {
    Quad(corners, 0, 0, 1, 1, color);
    Flush(nullptr, additive);
}

}  // namespace engine
