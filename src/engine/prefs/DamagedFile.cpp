/*
 * Finds an unused name for a damaged database and renames the file and its companions to it.
 */
#include "engine/prefs/DamagedFile.h"

#include <ctime>

namespace engine {

namespace fs = std::filesystem;

fs::path DamagedAsideName(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = file.string() + ".damaged-" + stamp;
    fs::path aside = base;
    std::error_code error;
    // symlink_status does not follow links, so a dangling link also counts as taken. Later tries
    // add "-2", "-3" and so on.
    for (int n = 2; fs::exists(fs::symlink_status(aside, error)); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

bool MoveDamagedAside(const fs::path& file, const fs::path& aside, std::string& problem) {
    std::error_code error;
    fs::rename(file, aside, error);
    // Companions keep their suffix after the new name, so SQLite still pairs them with the
    // database. After a failed rename the rest are left in place.
    for (const char* suffix : kDatabaseCompanions) {
        fs::path companion = file.string() + suffix;
        std::error_code missing;
        if (!error && fs::exists(fs::symlink_status(companion, missing)))
            fs::rename(companion, aside.string() + suffix, error);
    }
    if (error) {
        problem = error.message();
        return false;
    }
    return true;
}

}  // namespace engine
