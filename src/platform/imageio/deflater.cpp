/*
 * Compresses in one call into a buffer sized for zlib's worst case, then trims it to the length
 * zlib reports.
 */
#include "platform/imageio/deflater.h"

#include <zlib.h>

namespace imageio {

std::vector<uint8_t> Deflater::DeflateZlib(const uint8_t* data, size_t size) {
    // Gives zlib a valid pointer when the input is empty and data may be null.
    static const uint8_t kNothing = 0;
    uLongf packed = compressBound(size);
    std::vector<uint8_t> out(packed);
    if (compress2(out.data(), &packed, size ? data : &kNothing, size, Z_BEST_COMPRESSION) != Z_OK) return {};
    out.resize(packed);
    return out;
}

}  // namespace imageio
