#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/imageio/image.h"

namespace imageio {

// Writes 8-bit RGBA PNG files with no outside library (rows unfiltered, the
// data compressed by our own deflate encoder). The bytes depend only on the
// pixels, so the same picture always gives the same file.
class PngWriter {
public:
    // The complete PNG file for the picture (empty when the picture is empty
    // or its size does not match its pixel buffer).
    static std::vector<uint8_t> Encode(const Image& image);
    // Encodes and writes the file; false (with one log line) on failure.
    static bool Write(const std::string& path, const Image& image);
};

}  // namespace imageio
