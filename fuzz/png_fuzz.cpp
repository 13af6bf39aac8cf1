// fuzz-deps: bp_imageio
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/imageio/checksum.h"
#include "platform/imageio/deflater.h"
#include "platform/imageio/desktop/png_reader.h"
#include "platform/imageio/desktop/png_writer.h"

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

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    Put32(png, static_cast<uint32_t>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    Put32(png, imageio::Checksum::Crc32(&png[start], data.size() + 4));
}

// Bytes of the scanlines of one picture, filter bytes included; interlaced
// pictures have seven passes, and a pass without pixels has no rows.
size_t RawSize(uint32_t w, uint32_t h, size_t bitsPerPixel, bool interlaced) {
    auto rows = [&](uint32_t pw, uint32_t ph) { return pw && ph ? ph * (1 + (pw * bitsPerPixel + 7) / 8) : 0; };
    if (!interlaced) return rows(w, h);
    static const uint32_t kPass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    size_t total = 0;
    for (const auto& p : kPass) total += rows((w + p[2] - 1 - p[0]) / p[2], (h + p[3] - 1 - p[1]) / p[3]);
    return total;
}

// A well-formed file around fuzzed scanlines (any filter byte, any palette
// index, a palette shorter than the indices used, every bit depth the
// colour type allows, interlaced or not), so the unfiltering and colour
// conversion are reached whatever the checksums.
std::vector<uint8_t> BuildFromScanlines(const uint8_t* data, size_t size) {
    if (size < 5) return {};
    static const uint8_t kColourTypes[] = {0, 2, 3, 4, 6};
    static const int kChannels[] = {1, 3, 1, 2, 4};
    static const std::vector<uint8_t> kDepths[] = {{8, 1, 2, 4, 16}, {8, 16}, {8, 1, 2, 4}, {8, 16}, {8, 16}};
    const int colour = data[3] % 5;
    const uint8_t depth = kDepths[colour][(data[3] / 5) % kDepths[colour].size()];
    const bool interlaced = (data[3] / 25) % 2 == 1;
    const uint32_t w = 1 + data[1] % 32, h = 1 + data[2] % 32;
    const size_t paletteEntries = data[4];
    data += 5;
    size -= 5;
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    Put32(header, w);
    Put32(header, h);
    header.insert(header.end(), {depth, kColourTypes[colour], 0, 0, static_cast<uint8_t>(interlaced)});
    Chunk(png, "IHDR", header);
    if (kColourTypes[colour] == 3) {
        std::vector<uint8_t> palette(paletteEntries * 3);
        for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i * 37);
        if (!palette.empty()) Chunk(png, "PLTE", palette);
    }
    std::vector<uint8_t> raw(RawSize(w, h, size_t{depth} * static_cast<size_t>(kChannels[colour]), interlaced), 0);
    for (size_t i = 0; i < raw.size() && i < size; ++i) raw[i] = data[i];
    const auto packed = imageio::Deflater::DeflateZlib(raw.data(), raw.size());
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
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
    if (size > 0 && data[0] == 'S') {
        Check(BuildFromScanlines(data, size));
        return 0;
    }
    std::vector<uint8_t> bytes(data, data + size);
    Check(bytes);
    MendChunkCrcs(bytes);
    Check(bytes);
    return 0;
}
