/*
 * Gathers the run's figures in one process-wide JSON object and writes them to a file on request.
 */
#include "engine/app/RunReport.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {
namespace {
nlohmann::json& Store() {
    // Built on first use, so a Set during static initialisation already finds an object.
    static nlohmann::json fields = nlohmann::json::object();
    return fields;
}
}  // namespace

void RunReport::Set(std::string_view key, nlohmann::json value) {
    Store()[std::string(key)] = std::move(value);
}

const nlohmann::json& RunReport::Fields() {
    // A reference to the live store: later Set and Clear calls show through it.
    return Store();
}

void RunReport::Clear() {
    Store() = nlohmann::json::object();
}

bool RunReport::Write(const std::string& path, nlohmann::json base, std::string& error) {
    // On a shared key the stored field replaces the one in `base`.
    for (auto& [key, value] : Store().items()) base[key] = value;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << base.dump(2) << '\n';
    if (out) out.close();  // the write happens here (a full disk shows only now)
    if (!out) {
        error = "cannot write the report " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace engine
