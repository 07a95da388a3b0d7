/*
 * Hands each message to the log file, if one is open, and then to either the sink or stderr. The
 * functions share one state object holding the file, the sink, the stderr threshold and a count
 * per level. LogCapture installs itself as the sink and keeps its own text and counts, apart from
 * the process-wide ones.
 */
#include "engine/platform/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace engine {
namespace {

struct LogState {
    Log::Sink sink;
    std::unique_ptr<std::ofstream> file;
    LogLevel stderrLevel = LogLevel::Info;
    std::array<int, kLogLevels> counts{};
};

// Built on first use, so logging also works from constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    ++state.counts[static_cast<int>(level)];
    if (state.file && *state.file) {
        *state.file << LevelName(level) << ": " << message << '\n';
        // Flushed per line so that a crash does not take buffered lines with it.
        state.file->flush();
    }
    if (state.sink) {
        state.sink(level, message);
        return;
    }
    if (level >= state.stderrLevel) {
        std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
}

std::string Log::SetFile(const std::string& path) {
    LogState& state = State();
    // The old file is closed first: a path that fails leaves no log file, not the previous one.
    state.file.reset();
    if (path.empty()) return {};
    // Cleared so that an older error is not reported as the reason; if the failed open sets none,
    // the fixed text is returned.
    errno = 0;
    state.file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (*state.file) return {};
    const int error = errno;
    state.file.reset();
    return error ? std::strerror(error) : "cannot be opened";
}

void Log::SetSink(Sink sink) {
    State().sink = std::move(sink);
}

void Log::SetStderrLevel(LogLevel level) {
    State().stderrLevel = level;
}

int Log::Count(LogLevel level) {
    return State().counts[static_cast<int>(level)];
}

LogCapture::LogCapture() {
    Log::SetSink([this](LogLevel level, std::string_view message) {
        text += LevelName(level);
        text += ": ";
        text += message;
        text += '\n';
        ++counts[static_cast<int>(level)];
    });
}

LogCapture::~LogCapture() {
    // Goes back to stderr, not to a sink that was set before the capture.
    Log::SetSink({});
}

int LogCapture::Count(LogLevel level) const {
    return counts[static_cast<int>(level)];
}

void LogCapture::Clear() {
    text.clear();
    counts.fill(0);
}

}  // namespace engine
