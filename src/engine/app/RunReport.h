#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

// The figures a run reports at exit (--report FILE): the app fills in frames,
// time, seed and log counts; the game adds its own (level, score, shots...).
class RunReport {
public:
    static void Set(std::string_view key, nlohmann::json value);
    static const nlohmann::json& Fields();
    static void Clear();
    // Writes `base` with the fields set so far over it, as one JSON object.
    // False, with `error` set, when the file cannot be written.
    static bool Write(const std::string& path, nlohmann::json base, std::string& error);
};

}  // namespace engine
