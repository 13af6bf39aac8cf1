#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/imageio/image.h"

namespace imageio {

// Writes 8-bit RGBA PNG files with libpng (adaptive row filters, zlib's
// default compression, only the IHDR, IDAT and IEND chunks). For a given libpng and
// zlib the bytes depend only on the pixels.
class PngWriter {
public:
    // The complete PNG file for the picture (empty when the picture is empty,
    // its size does not match its pixel buffer, or memory ran out).
    static std::vector<uint8_t> Encode(const Image& image);
    // Encodes and writes the file; false (with one log line) on failure.
    static bool Write(const std::string& path, const Image& image);
};

}  // namespace imageio
