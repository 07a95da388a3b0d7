// Input scripts: read, checked, and played through the first frames. A refused script
// must be a DataError; a read one never hands out more than its drags allow.
#include "engine/data/DataError.h"
#include "engine/input/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        engine::InputScript script = engine::InputScript::Parse(text, "fuzz.txt");
        std::deque<engine::InputEvent> queue;
        const long long last = script.LastFrame() < 240 ? script.LastFrame() : 240;
        for (long long frame = 1; frame <= last; ++frame) {
            script.Take(frame, queue);
            queue.clear();
        }
    } catch (const engine::DataError&) {
    }
    return 0;
}
