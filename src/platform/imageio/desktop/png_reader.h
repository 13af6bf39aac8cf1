#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/imageio/image.h"

namespace imageio {

// Reads PNG files of every kind (any bit depth, colour type, transparency,
// interlaced or not) into 8-bit RGBA with libpng; the stored values are
// kept as they are, without gamma correction. A damaged file (a broken
// critical chunk or checksum, a truncated stream, no IEND) or one larger
// than the limits gives nullopt, and nothing is printed.
class PngReader {
public:
    static std::optional<Image> Decode(const std::vector<uint8_t>& bytes);
    // Reads and decodes a file; one log line when it cannot be read or decoded.
    static std::optional<Image> Read(const std::string& path);

    // Pictures wider or higher than this, or above this many pixels, are
    // refused from their header, before any pixel memory is allocated.
    static constexpr uint32_t kMaxSide = 8192;
    static constexpr size_t kMaxPixels = size_t{kMaxSide} * kMaxSide;
};

}  // namespace imageio
