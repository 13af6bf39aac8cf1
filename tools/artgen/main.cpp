#include <cstring>
#include <iostream>
#include <string>

#include "artgen/asset_generator.h"

// artgen --out DIR: writes every picture and sound of the game into DIR,
// then DIR/manifest.json. Exit status 1 when anything could not be written.
int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) out = argv[++i];
    }
    if (out.empty()) {
        std::cerr << "usage: artgen --out DIR\n";
        return 2;
    }
    auto result = artgen::AssetGenerator::GenerateAll(out);
    if (!result.ok) {
        std::cerr << "artgen: " << result.error << "\n";
        return 1;
    }
    std::cout << "artgen: " << result.entries.size() << " files in " << out << "\n";
    return 0;
}
