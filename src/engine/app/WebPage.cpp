// What the page around the web build asks the running game (see web/pre.js).
#if defined(__EMSCRIPTEN__)
#include "engine/app/RunReport.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"

#include <nlohmann/json.hpp>

#include <emscripten.h>

#include <string>

namespace {
// The page downloads the music after the start: a file it still waits for is arriving.
[[maybe_unused]] const bool kArrivingFromPage = [] {
    engine::Resources::SetArriving([](std::string_view path) {
        std::string text(path);
        return EM_ASM_INT({ return Module.arriving ? Module.arriving(UTF8ToString($0)) : 0; }, text.c_str()) != 0;
    });
    return true;
}();
}  // namespace

// The sound device, which the page opens after the first frame: it could not play before the
// player's first tap anyway.
extern "C" EMSCRIPTEN_KEEPALIVE void zan_web_open_sound() {
    engine::Audio::UseDeviceOrRecording();
}

// The run's figures so far, as the --report file would hold them, and the scene on show.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zan_web_report() {
    static std::string text;
    nlohmann::json fields = engine::RunReport::Fields();
    fields["scene"] = engine::World::Current().ActiveScene().Name();
    text = fields.dump();
    return text.c_str();
}
#endif
