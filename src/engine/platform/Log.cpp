#include "engine/platform/Log.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace engine {
namespace {

struct LogState {
    Log::Sink sink;
    std::unique_ptr<std::ofstream> file;
    LogLevel stderrLevel = LogLevel::Info;
    int counts[3] = {0, 0, 0};
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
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

void Log::SetFile(const std::string& path) {
    LogState& state = State();
    state.file.reset();
    if (!path.empty()) {
        state.file = std::make_unique<std::ofstream>(path, std::ios::app);
    }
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
    Log::SetSink({});
}

int LogCapture::Count(LogLevel level) const {
    return counts[static_cast<int>(level)];
}

void LogCapture::Clear() {
    text.clear();
    counts[0] = counts[1] = counts[2] = 0;
}

}  // namespace engine
