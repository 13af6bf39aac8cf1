#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace imageio {

// zlib's inflate, bounded: malformed or unfinished input, or a stream that
// unpacks to more than `maxOutput` bytes, gives nullopt; no more than
// `maxOutput` + 1 bytes are ever allocated.
class Inflater {
public:
    // Raw deflate data.
    static std::optional<std::vector<uint8_t>> Inflate(const uint8_t* data, size_t size, size_t maxOutput);
    // A zlib stream: header, deflate data, Adler-32 of the result (checked).
    static std::optional<std::vector<uint8_t>> InflateZlib(const uint8_t* data, size_t size, size_t maxOutput);
};

}  // namespace imageio
