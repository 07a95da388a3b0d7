/*
 * Reads a file completely or not at all, and replaces one by way of a copy beside it. Write fills
 * the copy, syncs it and renames it over the target, in that order; a failure at any step removes
 * the copy and leaves the old file as it was.
 */
#include "engine/data/WholeFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine::WholeFile {

namespace fs = std::filesystem;

std::optional<std::string> Read(const fs::path& file, size_t maxBytes, std::string& error) {
    std::error_code ec;
    // Some platforms let a folder be opened as a stream and fail only on reading.
    if (fs::is_directory(file, ec)) {
        error = file.string() + " is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + " cannot be read: " + std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    char chunk[1 << 16];
    // The last, short chunk fails the read but still has a count: 70000 bytes arrive as 65536 and
    // 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<size_t>(in.gcount()));
        // Tested per chunk, so an oversized file is not loaded whole; exactly `maxBytes` is
        // accepted.
        if (bytes.size() > maxBytes) {
            error = file.string() + " is larger than " + std::to_string(maxBytes / 1024) + " KiB";
            return std::nullopt;
        }
    }
    if (in.bad()) {
        error = file.string() + " cannot be read to its end";
        return std::nullopt;
    }
    return bytes;
}

namespace {
// The copy must be on the disk before it is moved over the old file, or a power cut could
// leave an empty file in its place.
bool Sync([[maybe_unused]] const fs::path& file) {
#if !defined(_WIN32)
    int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#else
    return true;
#endif
}
}  // namespace

bool Write(const fs::path& file, std::string_view bytes, std::string& error) {
    fs::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk may show only here.
        if (out) out.close();
        if (!out) {
            error = file.string() + " cannot be written: " + std::strerror(errno);
            std::error_code ignored;
            fs::remove(part, ignored);
            return false;
        }
    }
    std::error_code ec;
    if (!Sync(part)) {
        error = file.string() + " cannot be written: " + std::strerror(errno);
        fs::remove(part, ec);
        return false;
    }
    // Replaces an existing file in one step.
    fs::rename(part, file, ec);
    if (ec) {
        error = file.string() + " cannot be written: " + ec.message();
        std::error_code ignored;
        fs::remove(part, ignored);
        return false;
    }
    return true;
}

}  // namespace engine::WholeFile
