#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace imageio {

// A small, complete deflate decoder (stored, fixed and dynamic Huffman
// blocks), enough to read any PNG. Malformed input gives nullopt, never a
// read past the end of the input or a write past `maxOutput`.
class Inflater {
public:
    // Raw deflate data.
    static std::optional<std::vector<uint8_t>> Inflate(const uint8_t* data, size_t size, size_t maxOutput);
    // A zlib stream: header, deflate data, Adler-32 of the result (checked).
    static std::optional<std::vector<uint8_t>> InflateZlib(const uint8_t* data, size_t size, size_t maxOutput);
};

}  // namespace imageio
