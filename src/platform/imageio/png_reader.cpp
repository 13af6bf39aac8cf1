/*
 * Decodes a PNG held in memory in three stages: walk the chunks, inflate and unfilter the joined
 * image data, then convert each pixel to RGBA. The chunk loop only collects the header fields,
 * palette, transparency and compressed bytes; nothing is unpacked until the end chunk has been
 * seen and the dimensions checked. Each stage depends on sizes the one before has verified, so the
 * checks must stay ahead of the indexing they protect. Read() loads the whole file, passes it to
 * Decode() and adds the logging.
 */
#include "platform/imageio/png_reader.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/log.h"
#include "platform/imageio/checksum.h"
#include "platform/imageio/inflater.h"

namespace imageio {

namespace {
uint32_t GetU32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// Picks whichever of left, above and above left is closest to a + b - c. Ties go to a, then b, and
// that order must match the encoder's. With a = 10, b = 20, c = 10, p is 20, the distances are 10,
// 0 and 10, and b is returned.
int Paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Reverses the per-row filters in place; `bpp` is bytes per pixel.
bool Unfilter(std::vector<uint8_t>& data, size_t stride, size_t rows, size_t bpp, std::vector<uint8_t>& out) {
    out.assign(stride * rows, 0);
    for (size_t y = 0; y < rows; ++y) {
        // An input row is a filter byte plus `stride` data bytes, while output rows are packed:
        // with a stride of 12, row 2 starts at 26 in the input and at 24 in the output.
        const uint8_t filter = data[y * (stride + 1)];
        const uint8_t* src = &data[y * (stride + 1) + 1];
        uint8_t* row = &out[y * stride];
        const uint8_t* up = y > 0 ? &out[(y - 1) * stride] : nullptr;
        for (size_t x = 0; x < stride; ++x) {
            // The neighbours come from restored output, not from the input, so rows and bytes must
            // be processed in ascending order. Those outside the picture count as 0.
            int a = x >= bpp ? row[x - bpp] : 0;
            int b = up ? up[x] : 0;
            int c = (up && x >= bpp) ? up[x - bpp] : 0;
            int pred = 0;
            switch (filter) {
                case 0: pred = 0; break;
                case 1: pred = a; break;
                case 2: pred = b; break;
                case 3: pred = (a + b) / 2; break;
                case 4: pred = Paeth(a, b, c); break;
                default: return false;
            }
            // The cast wraps modulo 256, as the filters require: 250 + 10 gives 4.
            row[x] = static_cast<uint8_t>(src[x] + pred);
        }
    }
    return true;
}
}  // namespace

std::optional<Image> PngReader::Decode(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSig, 8) != 0) return std::nullopt;

    uint32_t width = 0, height = 0;
    int colourType = -1;
    bool haveHeader = false, haveEnd = false;
    std::vector<uint8_t> idat, palette, trns;
    size_t pos = 8;
    while (pos + 12 <= bytes.size()) {
        const uint32_t len = GetU32(&bytes[pos]);
        // The loop condition keeps this subtraction from going below zero. The 12 bytes are the
        // chunk's length, type and CRC, so passing means body and CRC both lie inside the file.
        if (len > bytes.size() - pos - 12) return std::nullopt;
        const uint8_t* type = &bytes[pos + 4];
        const uint8_t* body = &bytes[pos + 8];
        // The CRC covers the type and the body but not the length field, hence len + 4 bytes from
        // `type`.
        if (Checksum::Crc32(type, len + 4) != GetU32(body + len)) return std::nullopt;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (len != 13) return std::nullopt;
            width = GetU32(body);
            height = GetU32(body + 4);
            const int depth = body[8];
            colourType = body[9];
            // Whole-byte samples and no interlacing are what let the code below work with plain
            // byte offsets and a single pass over the rows.
            if (depth != 8 || body[10] != 0 || body[11] != 0 || body[12] != 0) return std::nullopt;
            if (colourType != 0 && colourType != 2 && colourType != 3 && colourType != 4 && colourType != 6)
                return std::nullopt;
            haveHeader = true;
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            palette.assign(body, body + len);
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            trns.assign(body, body + len);
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // One zlib stream may be split across several IDAT chunks, so the pieces are joined in
            // file order before inflating.
            idat.insert(idat.end(), body, body + len);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            haveEnd = true;
            break;
        } else if (!(type[0] & 0x20)) {
            return std::nullopt;  // an unknown critical chunk
        }
        pos += 12 + len;
    }
    // The loop also ends when the bytes run out, so a file cut off between chunks is caught here
    // by its missing IEND.
    if (!haveHeader || !haveEnd || width == 0 || height == 0) return std::nullopt;
    if (static_cast<size_t>(width) * height > kMaxPixels) return std::nullopt;

    // Indexed by colour type; the zeros at 1 and 5 are never used, since the header check refuses
    // those types.
    static constexpr size_t kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
    const size_t bpp = kChannels[colourType];
    const size_t stride = width * bpp;
    // The exact unpacked size, one filter byte a row included: a 4x2 RGB picture has a stride of
    // 12 and needs 26 bytes. It serves as the inflater's limit, and a shorter result is refused
    // too, so Unfilter() cannot read past the end.
    const size_t rawSize = (stride + 1) * height;
    auto raw = Inflater::InflateZlib(idat.data(), idat.size(), rawSize);
    if (!raw || raw->size() != rawSize) return std::nullopt;
    std::vector<uint8_t> pixels;
    if (!Unfilter(*raw, stride, height, bpp, pixels)) return std::nullopt;

    Image img(static_cast<int>(width), static_cast<int>(height));
    const size_t count = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < count; ++i) {
        uint8_t* o = &img.rgba[i * 4];
        const uint8_t* s = &pixels[i * bpp];
        switch (colourType) {
            case 0: o[0] = o[1] = o[2] = s[0]; o[3] = 255; break;
            case 2: o[0] = s[0]; o[1] = s[1]; o[2] = s[2]; o[3] = 255; break;
            case 3: {
                const size_t k = s[0];
                // Entry k occupies bytes k * 3 to k * 3 + 2: a 6-byte palette accepts index 1 and
                // refuses index 2. An absent palette refuses every index.
                if (k * 3 + 2 >= palette.size()) return std::nullopt;
                o[0] = palette[k * 3];
                o[1] = palette[k * 3 + 1];
                o[2] = palette[k * 3 + 2];
                // The transparency table may be shorter than the palette; entries beyond it are
                // opaque.
                o[3] = k < trns.size() ? trns[k] : 255;
                break;
            }
            case 4: o[0] = o[1] = o[2] = s[0]; o[3] = s[1]; break;
            default: std::memcpy(o, s, 4); break;
        }
    }
    return img;
}

std::optional<Image> PngReader::Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        engine::Log::Error("png: cannot open " + path);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto img = Decode(bytes);
    if (!img) engine::Log::Error("png: " + path + " is not a PNG this reader understands");
    return img;
}

}  // namespace imageio
