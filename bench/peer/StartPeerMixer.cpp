// The least a program can do to start with music: open the mixer, stream an OGG, end.
// The yardstick for the game's start to its first frame.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MUSIC.ogg\n", argv[0]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_AUDIO) < 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) < 0) {
        std::fprintf(stderr, "no audio: %s\n", SDL_GetError());
        return 1;
    }
    Mix_Music* music = Mix_LoadMUS(argv[1]);
    if (!music || Mix_PlayMusic(music, -1) < 0) {
        std::fprintf(stderr, "%s: %s\n", argv[1], Mix_GetError());
        return 1;
    }
    Mix_FreeMusic(music);
    // Closing the dummy device waits out its thread's sleep (tens of ms): not starting.
    std::fflush(stdout);
    std::_Exit(0);
}
