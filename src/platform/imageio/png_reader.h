#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/imageio/image.h"

namespace imageio {

// Reads non-interlaced 8-bit PNG files (grey, grey+alpha, RGB, RGBA and
// palette) into RGBA, with every chunk CRC and the zlib checksum verified.
// Anything else, or a damaged file, gives nullopt.
class PngReader {
public:
    static std::optional<Image> Decode(const std::vector<uint8_t>& bytes);
    // Reads and decodes a file; one log line when it cannot be read or decoded.
    static std::optional<Image> Read(const std::string& path);

    // Pictures above this many pixels are refused rather than allocated.
    static constexpr size_t kMaxPixels = size_t{8192} * 8192;
};

}  // namespace imageio
