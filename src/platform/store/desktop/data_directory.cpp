/*
 * Works out the data directory from the override, the environment or the user database, then makes
 * it absolute and creates it.
 */
#include "platform/store/desktop/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace store {
namespace fs = std::filesystem;

fs::path DataDirectory::Default() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "blockpuzzle";
    const char* home = std::getenv("HOME");
    std::string homeDir = home && *home ? home : "";
    if (homeDir.empty()) {
        // Without a usable HOME, the user database still knows the home directory; the temporary
        // directory is the last resort.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) homeDir = pw->pw_dir;
    }
    if (homeDir.empty()) homeDir = fs::temp_directory_path().string();
    return fs::path(homeDir) / ".local" / "share" / "blockpuzzle";
}

std::optional<fs::path> DataDirectory::Resolve(const std::string& overrideDir, std::string* error) {
    fs::path dir = overrideDir.empty() ? Default() : fs::path(overrideDir);
    std::error_code ec;
    // A relative override is fixed to the current directory now, so a later change of directory
    // cannot move it.
    dir = fs::absolute(dir, ec);
    if (ec) {
        if (error) *error = "cannot resolve data directory \"" + overrideDir + "\": " + ec.message();
        return std::nullopt;
    }
    fs::create_directories(dir, ec);
    // An existing directory gives no error, so ec is tested and not the return value.
    if (ec || !fs::is_directory(dir)) {
        if (error) {
            *error = "cannot create data directory \"" + dir.string() + "\": " +
                     (ec ? ec.message() : std::string("a file of that name is in the way"));
        }
        return std::nullopt;
    }
    return dir.lexically_normal();
}

}  // namespace store
