#pragma once

#include "engine/input/InputEvent.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// "up", "down", "left", "right", "next", "previous" (a script's nav lines).
const char* NavDirectionName(NavDirection d);

struct ScriptedEvent {
    long long frame = 0;  // the frame that sees it; the first frame of a run is 1
    int line = 0;         // where it came from, for messages
    InputEvent event;
};

// Timed input from a text file (format in docs/input-script.md): taps, holds,
// drags, raw finger events, the back key and typed text, by frame number.
class InputScript {
public:
    // Throws DataError "FILE:LINE: message" for the first bad line.
    static InputScript Parse(std::string_view text, const std::string& fileName);
    // Throws DataError when the file cannot be read or has a bad line.
    static InputScript Load(const std::filesystem::path& file);

    // In frame order (lines of one frame in file order).
    const std::vector<ScriptedEvent>& Events() const { return events; }
    long long LastFrame() const { return events.empty() ? 0 : events.back().frame; }

private:
    std::vector<ScriptedEvent> events;
};

}  // namespace engine
