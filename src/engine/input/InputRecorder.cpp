/*
 * Turns the input events that a session's frames take in into lines of text and writes them to a
 * file. Open hands back the recorder, or null and a reason. Write formats an event and leaves it
 * to the stream's buffer; Flush pushes the buffer out and is where a failed write is noticed. From
 * then on `failed` makes both do nothing, so the recording ends there.
 */
#include "engine/input/InputRecorder.h"

#include "engine/input/InputScript.h"

#include "engine/base/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::filesystem::path& file, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = file.string() + ": cannot be written: " + std::strerror(errno);
        return nullptr;
    }
    out << "# recorded input: replay with --script and the same --seed\n";
    // `new`, because std::make_unique cannot reach the private constructor.
    return std::unique_ptr<InputRecorder>(new InputRecorder(file, std::move(out)));
}

InputRecorder::InputRecorder(std::filesystem::path file, std::ofstream o)
    : path(std::move(file)), out(std::move(o)) {}

InputRecorder::~InputRecorder() {
    // The stream's own destructor would close the file without reporting a failed last write.
    Flush();
}

std::string InputRecorder::Format(long long frame, const InputEvent& e) {
    // {} writes the shortest text that reads back as the same float.
    switch (e.type) {
        case InputEventType::Down:
            return fmt::format("{} down {} {} {}", frame, e.finger, e.position.x, e.position.y);
        case InputEventType::Move:
            return fmt::format("{} move {} {} {}", frame, e.finger, e.position.x, e.position.y);
        case InputEventType::Up:
            return fmt::format("{} up {} {} {}", frame, e.finger, e.position.x, e.position.y);
        // No place is written: the parser fills in the finger's last one.
        case InputEventType::Cancel:
            return fmt::format("{} cancel {}", frame, e.finger);
        case InputEventType::Back:
            return fmt::format("{} key back", frame);
        case InputEventType::Text:
            // JSON quoting keeps the event on one line, as a typed line break is written as an
            // escape. `replace` puts U+FFFD for bytes that are not UTF-8, where the default would
            // throw.
            return fmt::format(
                "{} text {}", frame,
                nlohmann::json(e.text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        case InputEventType::Navigate:
            return fmt::format("{} nav {}", frame, NavDirectionName(static_cast<NavDirection>(e.finger)));
        case InputEventType::Stick:
            return fmt::format("{} stick {} {}", frame, e.position.x, e.position.y);
        case InputEventType::SubmitDown:
            return fmt::format("{} submit down", frame);
        case InputEventType::SubmitUp:
            return fmt::format("{} submit up", frame);
    }
    return {};
}

void InputRecorder::Write(long long frame, const InputEvent& e) {
    if (failed) return;
    out << Format(frame, e) << '\n';
}

void InputRecorder::Flush() {
    if (failed) return;
    out.flush();
    if (!out) {
        failed = true;
        Log::Error("{}: writing the input recording failed; it stops here", path.string());
    }
}

}  // namespace engine
