/*
 * Both entry points share one loop and differ only in framing. It grows the output buffer as zlib
 * fills it and judges the result once at the end.
 */
#include "platform/imageio/inflater.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace imageio {

namespace {
// `windowBits` chooses the framing: negative for raw deflate, 15 for zlib.
std::optional<std::vector<uint8_t>> Run(const uint8_t* data, size_t size, size_t maxOutput, int windowBits) {
    static const uint8_t kNothing = 0;
    // avail_in is a uInt, so the cast below would cut a larger size short.
    if (size > UINT_MAX) return std::nullopt;
    z_stream z{};
    if (inflateInit2(&z, windowBits) != Z_OK) return std::nullopt;
    z.next_in = const_cast<Bytef*>(size ? data : &kNothing);
    z.avail_in = static_cast<uInt>(size);
    // One byte past the limit tells a stream that fits from one that does not.
    const size_t room = maxOutput < SIZE_MAX ? maxOutput + 1 : maxOutput;
    std::vector<uint8_t> out;
    int rc = Z_OK;
    while (rc == Z_OK) {
        if (z.total_out == out.size()) {
            if (out.size() >= room) break;
            // Doubles from 16384 bytes up to room: with maxOutput 40000 the sizes are 16384, 32768
            // and 40001.
            out.resize(std::min(room, std::max<size_t>(out.size() * 2, 16384)));
        }
        // Set again each round because resize may have moved the buffer.
        z.next_out = out.data() + z.total_out;
        z.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - z.total_out, UINT_MAX));
        rc = inflate(&z, Z_NO_FLUSH);
    }
    const size_t produced = z.total_out;
    inflateEnd(&z);
    // Input that runs out ends the loop with Z_BUF_ERROR, and a full buffer ends it with rc still
    // Z_OK; both fail here.
    if (rc != Z_STREAM_END || produced > maxOutput) return std::nullopt;
    out.resize(produced);
    return out;
}
}  // namespace

std::optional<std::vector<uint8_t>> Inflater::Inflate(const uint8_t* data, size_t size, size_t maxOutput) {
    return Run(data, size, maxOutput, -MAX_WBITS);
}

std::optional<std::vector<uint8_t>> Inflater::InflateZlib(const uint8_t* data, size_t size, size_t maxOutput) {
    return Run(data, size, maxOutput, MAX_WBITS);
}

}  // namespace imageio
