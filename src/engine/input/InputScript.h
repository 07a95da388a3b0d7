#pragma once

#include "engine/input/InputEvent.h"

#include <deque>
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
    // A drag's moves, kept as one entry: `steps` moves on frames `frame` onwards, evenly
    // from `event.position` (exclusive) to `to`, made only as their frames come.
    long long steps = 0;
    Vec2 to;
};

// Timed input from a text file (format in docs/input-script.md): taps, holds,
// drags, raw finger events, the back key and typed text, by frame number.
class InputScript {
public:
    // Throws DataError "FILE:LINE: message" for the first bad line.
    static InputScript Parse(std::string_view text, const std::string& fileName);
    // Throws DataError when the file cannot be read or has a bad line.
    static InputScript Load(const std::filesystem::path& file);

    // Most moves one drag may make, and most lines a script may hold.
    static constexpr long long kMaxDragSteps = 1 << 16;
    static constexpr size_t kMaxEntries = 2'000'000;

    // Appends the events due by `frame` (those not taken yet), in frame order and, within
    // a frame, in file order.
    void Take(long long frame, std::deque<InputEvent>& queue);
    // Back to the first frame.
    void Rewind();
    long long LastFrame() const { return entries.empty() ? 0 : entries.back().frame; }

private:
    std::vector<ScriptedEvent> entries;  // in frame order
    size_t next = 0;
    struct Run {
        size_t entry;
        long long done;  // moves made so far
    };
    std::vector<Run> runs;  // drags under way
};

}  // namespace engine
