/*
 * Routes each log line to its outputs from one process-wide state. Write counts the line, appends
 * it to the log file if one is open, then hands it either to the sink or to stderr. LogCapture
 * installs itself as that sink for its lifetime. No lock guards the state, so calls from several
 * threads need their own ordering.
 */
#include "engine/base/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace engine {
namespace {

struct LogState {
    Log::Sink sink;
    std::unique_ptr<std::ofstream> file;
    std::string path;
    uintmax_t size = 0, maxBytes = Log::kMaxFileBytes;
    LogLevel stderrLevel = LogLevel::Info;
    std::array<int, kLogLevels> counts{};
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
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

// The full file becomes PATH.1 and a fresh one starts.
void Rotate(LogState& state) {
    // Closed before the rename, since some platforms refuse to rename an open file.
    state.file.reset();
    std::error_code ec;
    std::filesystem::rename(state.path, state.path + ".1", ec);
    state.file = std::make_unique<std::ofstream>(state.path, std::ios::trunc);
    state.size = 0;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    ++state.counts[static_cast<int>(level)];
    if (state.file && *state.file) {
        std::string_view name = LevelName(level);
        // Counts the ": " and the newline too: "info" with "ready" is 4 + 2 + 5 + 1 = 12.
        uintmax_t bytes = name.size() + 2 + message.size() + 1;
        // An empty file is never rotated, so a single line longer than the limit is still written.
        if (state.size > 0 && state.size + bytes > state.maxBytes) Rotate(state);
        *state.file << name << ": " << message << '\n';
        // Flushed per line so that a crash does not lose the last messages.
        state.file->flush();
        state.size += bytes;
    }
    if (state.sink) {
        state.sink(level, message);
        return;
    }
    if (level >= state.stderrLevel) {
        // The view need not end in a null, so its length is passed along.
        std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
}

std::string Log::SetFile(const std::string& path, uintmax_t maxBytes) {
    LogState& state = State();
    state.file.reset();
    state.path = path;
    state.maxBytes = maxBytes;
    if (path.empty()) return {};
    // Cleared so an older error is not reported as the reason for this one.
    errno = 0;
    state.file = std::make_unique<std::ofstream>(path, std::ios::app);
    std::error_code ec;
    // Append mode keeps existing text, so its size counts towards the limit.
    state.size = std::filesystem::file_size(path, ec);
    if (ec) state.size = 0;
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

// The sink holds a pointer to this object, which is why the class cannot be copied.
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
    // Removes the sink before the members it writes to are destroyed.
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
