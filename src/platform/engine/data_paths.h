#pragma once
#include <string>

namespace engine {

// Where the game's read-only data (pattern table, generated art and sound)
// lives: beside the program, as installed (<prefix>/bin and
// <prefix>/share/blockpuzzle) or as built (<build> and
// <build>/share/blockpuzzle), so a moved install still finds it. The
// environment may point elsewhere: $BP_DATA_DIR for the whole folder,
// $BP_ASSET_DIR for the art and sound alone.
class DataPaths {
public:
    // The folder of the running program; empty when the system does not say.
    static std::string ExecutableDir();
    // The folder holding patterns.txt; the first candidate when none holds it.
    static std::string DataDir();
    // The folder of the generated art and sound.
    static std::string AssetDir();
    static std::string PatternTable() { return DataDir() + "/patterns.txt"; }
};

}  // namespace engine
