#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace imageio {

// A small deflate encoder: greedy LZ77 over a 32 KiB window with the fixed
// Huffman codes, in one block. Much smaller than stored blocks for pictures
// with flat areas, and fully determined by its input.
class Deflater {
public:
    // A zlib stream (header, deflate data, Adler-32).
    static std::vector<uint8_t> DeflateZlib(const uint8_t* data, size_t size);
};

}  // namespace imageio
