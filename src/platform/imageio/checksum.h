#pragma once
#include <cstddef>
#include <cstdint>

namespace imageio {

// The two checksums of the PNG container, by zlib: CRC-32 over each chunk
// and Adler-32 over the zlib stream. Both can be continued over several
// pieces by passing the previous result back in.
class Checksum {
public:
    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    static uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);
};

}  // namespace imageio
