/*
 * Checks what kind of thing the path names, then reads it in chunks until the end, an error or one
 * byte past the bound. Partly read text is cleared on failure, so a caller gets either the whole
 * contents or a reason.
 */
#include "platform/engine/bounded_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

BoundedFile::Result BoundedFile::Read(const std::string& path, size_t maxBytes, bool regularOnly) {
    Result result;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, because a missing file may set ec as well and would then get the vaguer
    // message.
    if (status.type() == fs::file_type::not_found) {
        result.error = "no such file";
        return result;
    }
    if (ec) {
        result.error = "cannot be read: " + ec.message();
        return result;
    }
    if (status.type() == fs::file_type::directory) {
        result.error = "it is a folder, not a file";
        return result;
    }
    // This must come before fopen, since opening a FIFO for reading can block until a writer
    // appears.
    if (regularOnly && status.type() != fs::file_type::regular) {
        result.error = "it is not a regular file (a FIFO, a device or a socket)";
        return result;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        result.error = std::string("cannot be read: ") + std::strerror(errno);
        return result;
    }
    // Read one byte past the bound, so a longer file (or /dev/zero) is told
    // apart from one of exactly the bound.
    char buffer[64 * 1024];
    bool tooLarge = false;
    while (true) {
        // Never zero, as the loop ends once the bound is passed. With a bound of 100000, the first
        // round has room for 100001 and reads at most 65536; after a full read, 34465 remain.
        const size_t room = maxBytes + 1 - result.text.size();
        const size_t got = std::fread(buffer, 1, std::min(sizeof buffer, room), file);
        result.text.append(buffer, got);
        if (result.text.size() > maxBytes) {
            tooLarge = true;
            break;
        }
        // Zero means the end or an error; ferror tells them apart below.
        if (got == 0) break;
    }
    const bool readError = std::ferror(file) != 0;
    // Saved now because fclose may change errno.
    const int readErrno = errno;
    std::fclose(file);
    if (tooLarge) {
        result.text.clear();
        result.tooLarge = true;
        result.error = "larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    if (readError) {
        result.text.clear();
        result.error = std::string("cannot be read: ") + std::strerror(readErrno);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace engine
