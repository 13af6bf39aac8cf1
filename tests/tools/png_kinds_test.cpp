// Files of every PNG kind, put together here chunk by chunk (zlib packs the
// scanlines, no PNG library is involved), read into 8-bit RGBA.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/imageio/checksum.h"
#include "platform/imageio/deflater.h"
#include "platform/imageio/desktop/png_reader.h"

namespace {
using imageio::Image;
using imageio::PngReader;

// The values are PNG's colour type codes, written unchanged into the header by File.
enum Colour : uint8_t { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

// A palette pixel has a single channel, its index.
int Channels(Colour c) { return c == kRgb ? 3 : c == kGreyAlpha ? 2 : c == kRgba ? 4 : 1; }

// The sample of channel `c` at (x, y) in a file of `depth` bits. 16-bit
// samples repeat their byte (b * 257) so that they scale to exactly b.
uint32_t Sample(int x, int y, int c, int depth) {
    // Wraps to the depth's range. Sample(1, 0, 1) is 7 + 29 = 36 at 8 bits, 36 % 16 = 4 at 4 bits
    // and 36 * 257 = 0x2424 at 16 bits.
    const uint32_t v = static_cast<uint32_t>(x * 7 + y * 13 + c * 29 + x * y);
    return depth == 16 ? (v % 256) * 257 : v % (1u << depth);
}

// Stretches the depth's full range over 0..255: 5 at 4 bits gives 5 * 255 / 15 = 85, and 8-bit
// values stay as they are. At 16 bits the high byte is enough, since Sample repeats the byte.
uint8_t To8(uint32_t v, int depth) {
    return depth == 16 ? static_cast<uint8_t>(v >> 8) : static_cast<uint8_t>(v * 255 / ((1u << depth) - 1));
}

// Most significant byte first, the order PNG uses for its integers.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers the type and the data, hence the + 4. The
// start is kept as an index because the inserts may move the buffer.
void AddChunk(std::vector<uint8_t>& png, const std::string& type, const std::vector<uint8_t>& data) {
    Put32(png, static_cast<uint32_t>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    Put32(png, imageio::Checksum::Crc32(&png[start], data.size() + 4));
}

struct Kind {
    const char* name;
    Colour colour;
    int depth;
    bool interlaced;
    // Its meaning depends on the colour: alphas for the first palette entries, or one two-byte
    // sample per channel for a grey or RGB key.
    std::vector<uint8_t> trns;  // the tRNS chunk's data, when there is one
    std::vector<uint8_t> gama;  // the gAMA chunk's data, when there is one
};

// Neither side is a multiple of 8, so rows of narrow samples end inside a byte (11 one-bit pixels
// take 2 bytes with 5 bits spare) and the interlace passes are cut off at the edges.
constexpr int kWidth = 11, kHeight = 9;
constexpr int kPaletteSize = 16;

// One row of samples, packed as PNG packs them, after its filter byte 0.
void AppendRow(std::vector<uint8_t>& raw, const Kind& k, int y, int x0, int dx) {
    raw.push_back(0);
    uint32_t bits = 0;
    int held = 0;
    for (int x = x0; x < kWidth; x += dx) {
        for (int c = 0; c < Channels(k.colour); ++c) {
            // Only palette indices are reduced, to stay inside the palette. The other modulus
            // changes nothing, as the largest sample is 255 * 257 = 65535.
            const uint32_t s = Sample(x, y, c, k.depth) % (k.colour == kPalette ? kPaletteSize : 0x10000u);
            // Samples enter from the right and full bytes leave from the left, so the first pixel
            // takes the high bits. The 4-bit grey row 0 starts 0, 7, 14, 5 and gives 0x07, 0xE5.
            // Bits already written stay above the held ones and are cut off by the cast.
            bits = (bits << k.depth) | s;
            held += k.depth;
            while (held >= 8) {
                held -= 8;
                raw.push_back(static_cast<uint8_t>(bits >> held));
            }
        }
    }
    // Each row ends on a whole byte: leftover bits move to the top and zeros fill the rest.
    if (held > 0) raw.push_back(static_cast<uint8_t>(bits << (8 - held)));
}

// The scanlines, in Adam7 order when interlaced; a pass without pixels has
// no rows at all.
std::vector<uint8_t> Scanlines(const Kind& k) {
    // Each pass is first x, first y, x step, y step. At 11x9 the second pass holds just x = 4 on
    // rows 0 and 8.
    static constexpr std::array<std::array<int, 4>, 7> kPasses = {
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    std::vector<uint8_t> raw;
    if (!k.interlaced) {
        for (int y = 0; y < kHeight; ++y) AppendRow(raw, k, y, 0, 1);
        return raw;
    }
    for (const auto& [x0, y0, dx, dy] : kPasses) {
        // Without this, a pass with no columns would still write its filter bytes and shift all
        // the data after it. The row loop handles a pass with no rows by itself.
        if (x0 >= kWidth) continue;
        for (int y = y0; y < kHeight; y += dy) AppendRow(raw, k, y, x0, dx);
    }
    return raw;
}

// Every component fits a byte up to the last index: entry 15 is 240, 120, 225.
std::array<uint8_t, 3> PaletteColour(uint32_t i) {
    return {static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i * 9), static_cast<uint8_t>(i * i)};
}

// Chunk order matters to a PNG reader: IHDR comes first, gAMA before the palette, tRNS after the
// palette and before the pixel data, IEND last.
std::vector<uint8_t> File(const Kind& k) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    Put32(header, kWidth);
    Put32(header, kHeight);
    // After depth and colour come compression 0, filter method 0 and the interlace flag, where 1
    // means Adam7.
    header.insert(header.end(), {static_cast<uint8_t>(k.depth), k.colour, 0, 0, static_cast<uint8_t>(k.interlaced)});
    AddChunk(png, "IHDR", header);
    if (!k.gama.empty()) AddChunk(png, "gAMA", k.gama);
    if (k.colour == kPalette) {
        std::vector<uint8_t> palette;
        for (uint32_t i = 0; i < kPaletteSize; ++i) {
            const auto rgb = PaletteColour(i);
            palette.insert(palette.end(), rgb.begin(), rgb.end());
        }
        AddChunk(png, "PLTE", palette);
    }
    if (!k.trns.empty()) AddChunk(png, "tRNS", k.trns);
    const auto raw = Scanlines(k);
    AddChunk(png, "IDAT", imageio::Deflater::DeflateZlib(raw.data(), raw.size()));
    AddChunk(png, "IEND", {});
    return png;
}

// What the pixel at (x, y) must read as.
std::array<uint8_t, 4> Expected(const Kind& k, int x, int y) {
    const int d = k.depth;
    auto s = [&](int c) { return Sample(x, y, c, d); };
    switch (k.colour) {
        case kPalette: {
            const uint32_t i = s(0) % kPaletteSize;
            const auto rgb = PaletteColour(i);
            // tRNS may be shorter than the palette, and entries past its end are opaque: with {0,
            // 128, 255, 7}, index 1 reads as alpha 128 and index 4 as 255.
            const uint8_t alpha = i < k.trns.size() ? k.trns[i] : 255;
            return {rgb[0], rgb[1], rgb[2], alpha};
        }
        // The key is compared with the raw sample, before scaling to 8 bits.
        case kGrey: {
            // A tRNS grey key: two bytes, the sample value that is see-through.
            const bool key = k.trns.size() == 2 && s(0) == (uint32_t{k.trns[0]} << 8 | k.trns[1]);
            return {To8(s(0), d), To8(s(0), d), To8(s(0), d), static_cast<uint8_t>(key ? 0 : 255)};
        }
        case kRgb: {
            bool key = k.trns.size() == 6;
            // All three channels must match: with the key 7, 36, 65 the pixel at (1, 0) turns
            // transparent, while one sharing only its red stays opaque.
            for (int c = 0; c < 3 && key; ++c) key = s(c) == (uint32_t{k.trns[2 * c]} << 8 | k.trns[2 * c + 1]);
            return {To8(s(0), d), To8(s(1), d), To8(s(2), d), static_cast<uint8_t>(key ? 0 : 255)};
        }
        case kGreyAlpha: return {To8(s(0), d), To8(s(0), d), To8(s(0), d), To8(s(1), d)};
        case kRgba: return {To8(s(0), d), To8(s(1), d), To8(s(2), d), To8(s(3), d)};
    }
    return {};
}

TEST(PngReader, ReadsEveryKindIntoRgba) {
    // Sample(0,0) is 0 and Sample(1,0) of channels 0..2 is 7, 36, 65: the keys
    // below match some pixels and not others.
    const std::vector<uint8_t> gamma1 = {0, 1, 0x86, 0xa0};  // 1.0: must not change the values
    // The plain rows cover all fifteen pairs of colour type and depth that PNG allows; the others
    // add keys, partial transparency and interlacing.
    const Kind kinds[] = {
        {"grey 1-bit", kGrey, 1, false, {}, {}},
        {"grey 2-bit", kGrey, 2, false, {}, {}},
        {"grey 4-bit", kGrey, 4, false, {}, {}},
        {"grey 8-bit", kGrey, 8, false, {}, gamma1},
        {"grey 16-bit", kGrey, 16, false, {}, {}},
        {"grey 8-bit with a key", kGrey, 8, false, {0, 7}, {}},
        {"rgb 8-bit", kRgb, 8, false, {}, {}},
        {"rgb 16-bit", kRgb, 16, false, {}, {}},
        {"rgb 8-bit with a key", kRgb, 8, false, {0, 7, 0, 36, 0, 65}, {}},
        {"palette 1-bit", kPalette, 1, false, {}, {}},
        {"palette 2-bit", kPalette, 2, false, {}, {}},
        {"palette 4-bit, part transparent", kPalette, 4, false, {0, 128, 255, 7}, {}},
        {"palette 8-bit", kPalette, 8, false, {}, {}},
        {"grey+alpha 8-bit", kGreyAlpha, 8, false, {}, {}},
        {"grey+alpha 16-bit", kGreyAlpha, 16, false, {}, {}},
        {"rgba 8-bit", kRgba, 8, false, {}, {}},
        {"rgba 16-bit", kRgba, 16, false, {}, {}},
        {"grey 1-bit interlaced", kGrey, 1, true, {}, {}},
        {"palette 4-bit interlaced", kPalette, 4, true, {10, 20}, {}},
        {"rgb 16-bit interlaced", kRgb, 16, true, {}, {}},
        {"rgba 8-bit interlaced", kRgba, 8, true, {}, {}},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        auto image = PngReader::Decode(File(k));
        const bool whole = image && image->width == kWidth && image->height == kHeight &&
                           image->rgba.size() == size_t{kWidth} * kHeight * 4;
        // Checked before any pixel is read, so a wrongly sized buffer is not indexed. Moving on
        // instead of asserting lets the remaining kinds run.
        if (!whole) {
            ADD_FAILURE() << "not read as an " << kWidth << "x" << kHeight << " picture";
            continue;
        }
        int mismatches = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const auto want = Expected(k, x, y);
                const uint8_t* got = image->At(x, y);
                for (int c = 0; c < 4; ++c) {
                    // The count rises only on a mismatch; the first three are printed and the
                    // total is checked below.
                    if (got[c] != want[c] && ++mismatches <= 3)
                        ADD_FAILURE() << "(" << x << "," << y << ") channel " << c << ": " << int{got[c]}
                                      << " != " << int{want[c]};
                }
            }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(PngReader, RefusesWholeFilesWiderOrHigherThanTheLimit) {
    struct Case {
        uint32_t width, height;
        bool read;
    };
    // Each side is tried at the limit and one above it while the other stays 1, which keeps the
    // pictures small in memory.
    const Case cases[] = {{PngReader::kMaxSide, 1, true},
                          {1, PngReader::kMaxSide, true},
                          {PngReader::kMaxSide + 1, 1, false},
                          {1, PngReader::kMaxSide + 1, false}};
    for (const auto& c : cases) {
        std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        std::vector<uint8_t> header;
        Put32(header, c.width);
        Put32(header, c.height);
        header.insert(header.end(), {8, kRgba, 0, 0, 0});
        AddChunk(png, "IHDR", header);
        // A filter byte and four bytes a pixel for each row: the data is complete, so size is the
        // only thing that sets the refused files apart.
        const std::vector<uint8_t> raw(size_t{c.height} * (1 + size_t{c.width} * 4), 0);
        AddChunk(png, "IDAT", imageio::Deflater::DeflateZlib(raw.data(), raw.size()));
        AddChunk(png, "IEND", {});
        EXPECT_EQ(PngReader::Decode(png).has_value(), c.read) << c.width << "x" << c.height;
    }
}

TEST(PngReader, SkipsADamagedAncillaryChunkButNotADamagedCriticalOne) {
    const Kind k{"rgb 8-bit", kRgb, 8, false, {}, {0, 1, 0x86, 0xa0}};
    auto png = File(k);
    // The gAMA chunk follows the 33 bytes of signature and IHDR; its CRC is
    // the last 4 of its 16 bytes.
    ASSERT_EQ(std::string(png.begin() + 37, png.begin() + 41), "gAMA");
    auto ancillary = png;
    // Byte 33 + 15 = 48 is the last of the gAMA chunk, so only its checksum is wrong. PNG marks a
    // chunk as ancillary by a lower-case first letter, and a reader may do without it.
    ancillary[33 + 15] ^= 0x01;
    EXPECT_TRUE(PngReader::Decode(ancillary).has_value());
    auto critical = png;
    critical[8 + 8 + 13] ^= 0x01;  // a byte of IHDR's CRC
    EXPECT_FALSE(PngReader::Decode(critical).has_value());
    auto noEnd = png;
    // An empty IEND is 12 bytes: length, type and CRC. All pixel data is still present, yet the
    // file must be refused as cut short.
    noEnd.resize(noEnd.size() - 12);
    EXPECT_FALSE(PngReader::Decode(noEnd).has_value());
}

}  // namespace
