// fuzz-deps: bp_imageio
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/imageio/checksum.h"
#include "platform/imageio/png_reader.h"
#include "platform/imageio/png_writer.h"

namespace {
// Mutated files almost never keep their checksums; mend every chunk's CRC
// so the decoder is reached past the container checks.
void MendChunkCrcs(std::vector<uint8_t>& png) {
    size_t at = 8;
    while (at + 12 <= png.size()) {
        const uint32_t length = (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) |
                                (uint32_t{png[at + 2]} << 8) | uint32_t{png[at + 3]};
        if (length > png.size() - at - 12) break;
        const uint32_t crc = imageio::Checksum::Crc32(&png[at + 4], length + 4);
        const size_t c = at + 8 + length;
        png[c] = static_cast<uint8_t>(crc >> 24);
        png[c + 1] = static_cast<uint8_t>(crc >> 16);
        png[c + 2] = static_cast<uint8_t>(crc >> 8);
        png[c + 3] = static_cast<uint8_t>(crc);
        at = c + 4;
    }
}

void Check(const std::vector<uint8_t>& bytes) {
    if (auto image = imageio::PngReader::Decode(bytes)) {
        if (image->width <= 0 || image->height <= 0) __builtin_trap();
        const size_t pixels = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
        if (pixels > imageio::PngReader::kMaxPixels || image->rgba.size() != pixels * 4) __builtin_trap();
        // What we read we write and read back the same.
        auto again = imageio::PngReader::Decode(imageio::PngWriter::Encode(*image));
        if (!again || again->rgba != image->rgba) __builtin_trap();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    Check(bytes);
    MendChunkCrcs(bytes);
    Check(bytes);
    return 0;
}
