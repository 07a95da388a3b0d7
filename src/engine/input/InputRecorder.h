#pragma once

#include "engine/input/InputEvent.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace engine {

// Writes the events a session's frames take in, in the script format, so that
// the file replays the session with --script.
class InputRecorder {
public:
    // Null, with the reason in `error`, when the file cannot be written.
    static std::unique_ptr<InputRecorder> Open(const std::filesystem::path& file, std::string& error);
    ~InputRecorder();

    void Write(long long frame, const InputEvent& e);
    void Flush();
    // A write failed (logged once); the recording stops there.
    bool Failed() const { return failed; }

    // One script line for the event (no newline).
    static std::string Format(long long frame, const InputEvent& e);

private:
    InputRecorder(std::filesystem::path file, std::ofstream out);
    std::filesystem::path path;
    std::ofstream out;
    bool failed = false;
};

}  // namespace engine
