#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "artgen/screen_sheet.h"
#include "platform/imageio/desktop/png_reader.h"
#include "platform/imageio/desktop/png_writer.h"

// screensheet OUT.png TITLE COLUMNS TILE_WIDTH CAPTION=SHOT.png...: lays the
// screenshots out in one captioned picture. A shot that cannot be read is
// drawn blank and named on standard error; the status is then 1.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: screensheet OUT.png TITLE COLUMNS TILE_WIDTH CAPTION=SHOT.png...\n";
        return 2;
    }
    const int columns = std::atoi(argv[3]), tileWidth = std::atoi(argv[4]);
    if (columns <= 0 || tileWidth <= 0) {
        std::cerr << "screensheet: COLUMNS and TILE_WIDTH must be positive\n";
        return 2;
    }
    int status = 0;
    std::vector<artgen::ScreenSheet::Shot> shots;
    for (int i = 5; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        if (eq == std::string::npos) {
            std::cerr << "screensheet: " << arg << " is not CAPTION=FILE\n";
            return 2;
        }
        artgen::ScreenSheet::Shot shot;
        shot.caption = arg.substr(0, eq);
        if (auto img = imageio::PngReader::Read(arg.substr(eq + 1))) {
            shot.image = std::move(*img);
        } else {
            std::cerr << "screensheet: " << arg.substr(eq + 1) << " cannot be read\n";
            status = 1;
        }
        shots.push_back(std::move(shot));
    }
    const auto sheet = artgen::ScreenSheet::Build(argv[2], shots, columns, tileWidth);
    if (!imageio::PngWriter::Write(argv[1], sheet)) return 1;
    return status;
}
