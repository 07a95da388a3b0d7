// The mixer's functions, forwarded to the library opened on first use (core/LateLibrary.h).
#ifdef ZAN_LATE_ADDONS

#include "engine/core/LateLibrary.h"

#include <SDL_mixer.h>
#include <SDL_rwops.h>

namespace {
// One handle that every forwarder below shares, so they all look up their functions in the same
// library.
engine::LateLibrary mixer("libSDL2_mixer-2.0.so.0");
}  // namespace

extern "C" {

// The macro's third argument is a fallback of the function's own return type. Here 0 is an empty
// set of format flags, which tells the caller that no decoder was initialised.
int Mix_Init(int flags) {
    ZAN_LATE_CALL(mixer, Mix_Init, 0, flags);
}
// The fallback is -1 because SDL_mixer signals a failed open that way, while 0 would read as
// success.
int Mix_OpenAudioDevice(int frequency, Uint16 format, int channels, int chunksize, const char* device,
                        int allowed_changes) {
    ZAN_LATE_CALL(mixer, Mix_OpenAudioDevice, -1, frequency, format, channels, chunksize, device,
                  allowed_changes);
}
void Mix_CloseAudio(void) {
    ZAN_LATE_CALL(mixer, Mix_CloseAudio, void());
}
// Falling back to 0 reports that no channels exist.
int Mix_AllocateChannels(int numchans) {
    ZAN_LATE_CALL(mixer, Mix_AllocateChannels, 0, numchans);
}
Mix_Chunk* Mix_QuickLoad_RAW(Uint8* mem, Uint32 len) {
    ZAN_LATE_CALL(mixer, Mix_QuickLoad_RAW, nullptr, mem, len);
}
void Mix_FreeChunk(Mix_Chunk* chunk) {
    ZAN_LATE_CALL(mixer, Mix_FreeChunk, void(), chunk);
}
// Spelled out instead of using the macro, because the failure path has to deal with ownership of
// src as well as return a value.
Mix_Music* Mix_LoadMUS_RW(SDL_RWops* src, int freesrc) {
    // Being static, the lookup runs on the first call only, and its result is kept even when it is
    // null.
    static auto* const late = mixer.Find<decltype(Mix_LoadMUS_RW)>("Mix_LoadMUS_RW");
    if (late) return late(src, freesrc);
    mixer.Missing("Mix_LoadMUS_RW");
    // The stream is still ours to close when asked, as the library would have.
    if (freesrc && src) SDL_RWclose(src);
    return nullptr;
}
void Mix_FreeMusic(Mix_Music* music) {
    ZAN_LATE_CALL(mixer, Mix_FreeMusic, void(), music);
}
// A real channel number can be 0, so the fallback has to be -1.
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    ZAN_LATE_CALL(mixer, Mix_PlayChannel, -1, channel, chunk, loops);
}
int Mix_PlayMusic(Mix_Music* music, int loops) {
    ZAN_LATE_CALL(mixer, Mix_PlayMusic, -1, music, loops);
}
int Mix_HaltChannel(int channel) {
    ZAN_LATE_CALL(mixer, Mix_HaltChannel, 0, channel);
}
int Mix_HaltMusic(void) {
    ZAN_LATE_CALL(mixer, Mix_HaltMusic, 0);
}
void Mix_Pause(int channel) {
    ZAN_LATE_CALL(mixer, Mix_Pause, void(), channel);
}
void Mix_Resume(int channel) {
    ZAN_LATE_CALL(mixer, Mix_Resume, void(), channel);
}
void Mix_PauseMusic(void) {
    ZAN_LATE_CALL(mixer, Mix_PauseMusic, void());
}
void Mix_ResumeMusic(void) {
    ZAN_LATE_CALL(mixer, Mix_ResumeMusic, void());
}
// 0 means the channel is idle, so code that waits for a sound to end does not wait forever.
int Mix_Playing(int channel) {
    ZAN_LATE_CALL(mixer, Mix_Playing, 0, channel);
}
int Mix_PlayingMusic(void) {
    ZAN_LATE_CALL(mixer, Mix_PlayingMusic, 0);
}
int Mix_SetPanning(int channel, Uint8 left, Uint8 right) {
    ZAN_LATE_CALL(mixer, Mix_SetPanning, 0, channel, left, right);
}
int Mix_Volume(int channel, int volume) {
    ZAN_LATE_CALL(mixer, Mix_Volume, 0, channel, volume);
}
int Mix_VolumeMusic(int volume) {
    ZAN_LATE_CALL(mixer, Mix_VolumeMusic, 0, volume);
}

}  // extern "C"

#endif
