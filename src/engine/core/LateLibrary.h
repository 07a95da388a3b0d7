#pragma once

#include <SDL_error.h>
#include <SDL_loadso.h>

#include <mutex>
#include <string>

namespace engine {

// A shared library opened when one of its functions is first called rather than at start. The
// sound, picture and font libraries bring some forty more with them (MIDI, JPEG, TIFF, WebP,
// shaping...), which a headless run never calls and a window run needs only after its first
// frame has begun. Their functions are defined in the engine as forwarders through Find.
class LateLibrary {
public:
    explicit LateLibrary(const char* file) : file(file) {}

    // The named function of the library, or null if the library or the name is missing.
    template <typename F>
    F* Find(const char* name) {
        std::call_once(opened, [this] {
            handle = SDL_LoadObject(file);
            if (!handle) error = SDL_GetError();
        });
        return handle ? reinterpret_cast<F*>(SDL_LoadFunction(handle, name)) : nullptr;
    }

    // Says in SDL's error (which the libraries' own error calls read) why `name` cannot be called.
    void Missing(const char* name) const {
        SDL_SetError("%s cannot be called: %s", name, handle ? "the library lacks it" : error.c_str());
    }

private:
    const char* file;
    std::once_flag opened;
    void* handle = nullptr;
    std::string error;
};

}  // namespace engine

// The body of a forwarder: the library's own function, or `fail` with the reason in SDL's error.
#define ZAN_LATE_CALL(library, name, fail, ...)                      \
    static auto* const late = (library).Find<decltype(name)>(#name); \
    if (!late) {                                                     \
        (library).Missing(#name);                                    \
        return fail;                                                 \
    }                                                                \
    return late(__VA_ARGS__)
