#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace store {

// Where the game keeps its files: the directory given with --data-dir, else
// $XDG_DATA_HOME/blockpuzzle (an absolute XDG_DATA_HOME only), else
// ~/.local/share/blockpuzzle. The directory is created when missing.
class DataDirectory {
public:
    // The directory, created; nothing (and the reason in `error`) when it
    // cannot be made or is not a directory.
    static std::optional<std::filesystem::path> Resolve(const std::string& overrideDir, std::string* error = nullptr);
    // The default location, without creating it.
    static std::filesystem::path Default();
};

}  // namespace store
