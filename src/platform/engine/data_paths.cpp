/*
 * Finds the data folders by asking the environment first and then looking relative to the running
 * program, whose path Linux gives through /proc. Nothing is cached, so each call looks again.
 */
#include "platform/engine/data_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to an empty text counts as unset.
    return v && *v ? v : nullptr;
}
}  // namespace

std::string DataPaths::ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path().string();
}

std::string DataPaths::DataDir() {
    if (const char* dir = Env("BP_DATA_DIR")) return dir;
    const fs::path exe = ExecutableDir();
    // Installed beside bin/, or the build folder's own copy.
    const std::vector<fs::path> candidates{exe / ".." / "share" / "blockpuzzle", exe / "share" / "blockpuzzle"};
    for (const fs::path& c : candidates) {
        std::error_code ec;
        // For a program in /opt/bp/bin the first candidate becomes /opt/bp/share/blockpuzzle. The
        // error code makes an unreadable candidate count as false instead of throwing.
        if (fs::is_regular_file(c / "patterns.txt", ec)) return c.lexically_normal().string();
    }
    return candidates.front().lexically_normal().string();
}

std::string DataPaths::AssetDir() {
    if (const char* dir = Env("BP_ASSET_DIR")) return dir;
    return DataDir() + "/assets";
}

}  // namespace engine
