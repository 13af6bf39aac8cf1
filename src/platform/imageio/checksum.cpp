#include "platform/imageio/checksum.h"

#include <zlib.h>

namespace imageio {

// zlib gives the initial value, not the one passed in, for an empty piece.
uint32_t Checksum::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    return size == 0 ? crc : static_cast<uint32_t>(crc32_z(crc, data, size));
}

uint32_t Checksum::Adler32(const uint8_t* data, size_t size, uint32_t adler) {
    return size == 0 ? adler : static_cast<uint32_t>(adler32_z(adler, data, size));
}

}  // namespace imageio
