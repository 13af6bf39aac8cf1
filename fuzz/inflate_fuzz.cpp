// fuzz-deps: bp_imageio
#include <cstdint>
#include <vector>

#include "platform/imageio/deflater.h"
#include "platform/imageio/inflater.h"

// Our bounded wrapper over zlib: never more than the limit comes out, and
// what we pack we unpack to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kMax = 1u << 20;
    if (auto out = imageio::Inflater::Inflate(data, size, kMax)) {
        if (out->size() > kMax) __builtin_trap();
    }
    if (auto out = imageio::Inflater::InflateZlib(data, size, kMax)) {
        if (out->size() > kMax) __builtin_trap();
    }
    // What we pack we unpack to the same bytes.
    const auto packed = imageio::Deflater::DeflateZlib(data, size);
    const auto unpacked = imageio::Inflater::InflateZlib(packed.data(), packed.size(), size);
    if (!unpacked || *unpacked != std::vector<uint8_t>(data, data + size)) __builtin_trap();
    return 0;
}
