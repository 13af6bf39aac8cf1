#pragma once
#include <string>
#include <vector>

namespace artgen {

// One written file, as listed in the manifest.
struct AssetEntry {
    std::string name;  // what the game asks for (sprite or clip name)
    std::string file;  // file name inside the asset folder
    std::string kind;  // "sprite", "sheet", "nine_slice", "index", "sound", "contact_sheet", "desktop_icon"
    int width = 0, height = 0;  // pictures
    int samples = 0, sampleRate = 0;  // sounds
    bool loop = false;                // sounds meant to loop
    float volume = 0;                 // suggested playback volume of a sound
    long long bytes = 0;
    std::string extra;  // further JSON members, already formatted (", \"k\": v")
};

struct GenerateResult {
    bool ok = false;
    std::string error;
    std::vector<AssetEntry> entries;
};

// Writes every asset of the game into a folder. The output depends on
// nothing but this code: no clock, no unseeded randomness, no outside file,
// so the same build makes byte-identical files.
class AssetGenerator {
public:
    static GenerateResult GenerateAll(const std::string& outDir);
    // The manifest text for a set of entries.
    static std::string ManifestJson(const std::vector<AssetEntry>& entries);
};

}  // namespace artgen
