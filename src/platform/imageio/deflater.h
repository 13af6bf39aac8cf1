#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace imageio {

// zlib's deflate at its best compression: for a given zlib the output is
// fully determined by the input.
class Deflater {
public:
    // A zlib stream (header, deflate data, Adler-32); empty only when memory
    // ran out.
    static std::vector<uint8_t> DeflateZlib(const uint8_t* data, size_t size);
};

}  // namespace imageio
