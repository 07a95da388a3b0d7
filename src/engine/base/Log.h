#pragma once

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };
inline constexpr int kLogLevels = 4;

// The engine's one log: stderr, an optional log file, and a capture hook for tests.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);

    // Detail for developers: in the log file and sinks, not on stderr by default.
    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // Appends every line to this file as well (empty path: no file). Returns why the file
    // cannot be written, empty when it can. Once the file would pass `maxBytes` it becomes
    // PATH.1 (replacing the older one) and a fresh file starts, so the log stays bounded.
    static constexpr uintmax_t kMaxFileBytes = 1 << 20;
    static std::string SetFile(const std::string& path, uintmax_t maxBytes = kMaxFileBytes);
    // Replaces stderr output by this sink (tests); an empty sink restores stderr.
    static void SetSink(Sink sink);
    // Lines below this level are dropped from stderr (the file and sinks still see them).
    static void SetStderrLevel(LogLevel level);
    // Lines written at this level since the process started (run reports).
    static int Count(LogLevel level);
};

// Collects log lines while alive; used by tests to assert on messages.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Text() const { return text; }
    bool Contains(std::string_view part) const { return text.find(part) != std::string::npos; }
    int Count(LogLevel level) const;
    void Clear();

private:
    std::string text;
    std::array<int, kLogLevels> counts{};
};

}  // namespace engine
