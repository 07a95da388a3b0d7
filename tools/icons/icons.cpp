// icons IN.svg SIZE OUT.png: one square PNG of the SVG, for the desktop's icon theme.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Returns 2 for wrong arguments, 1 when reading, drawing or writing fails, and 0 when the PNG is
// written.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: icons IN.svg SIZE OUT.png\n");
        return 2;
    }
    char* end = nullptr;
    long size = std::strtol(argv[2], &end, 10);
    // strtol stops at the first character that is no digit, so "64px" fails the end check. An
    // empty argument gives 0 and fails the range, which also keeps the casts to int exact.
    if (*end != '\0' || size < 16 || size > 1024) {
        std::fprintf(stderr, "icons: %s: the size must be a number from 16 to 1024\n", argv[2]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    if (!in) {
        std::fprintf(stderr, "icons: cannot read %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, static_cast<int>(size), static_cast<int>(size));
    // Closed before the result is looked at, so both outcomes release the stream.
    SDL_RWclose(in);
    if (!picture) {
        std::fprintf(stderr, "icons: %s is not a readable SVG: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    // A picture of another shape is refused before saving, so no output file is written for it.
    bool square = picture->w == size && picture->h == size;
    int saved = square ? IMG_SavePNG(picture, argv[3]) : -1;
    if (!square)
        std::fprintf(stderr, "icons: %s drew %d x %d, not %ld x %ld (is its view box square?)\n", argv[1],
                     picture->w, picture->h, size, size);
    else if (saved != 0)
        std::fprintf(stderr, "icons: cannot write %s: %s\n", argv[3], IMG_GetError());
    SDL_FreeSurface(picture);
    return saved == 0 ? 0 : 1;
}
