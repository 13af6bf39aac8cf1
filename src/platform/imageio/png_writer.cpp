/*
 * Builds a PNG in memory, the signature and then the IHDR, IDAT and IEND chunks, and saves it in
 * one write. Encode() lays out the rows, has them compressed and frames each part with PutChunk().
 * Write() encodes before it opens the file, so a refused picture leaves an existing file
 * untouched.
 */
#include "platform/imageio/png_writer.h"

#include <fstream>

#include "platform/engine/log.h"
#include "platform/imageio/checksum.h"
#include "platform/imageio/deflater.h"

namespace imageio {

namespace {
// Most significant byte first, as PNG stores its integers: 540 becomes 0, 0, 2, 28.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // Marks the type field, where the CRC range begins; the length before it is not covered. With
    // no data, as for IEND, the CRC runs over the 4 type bytes alone.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Checksum::Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<uint8_t> PngWriter::Encode(const Image& image) {
    // The row copies below trust the dimensions, so a buffer of another size has to be refused
    // first.
    if (image.Empty() ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        return {};
    }
    const size_t stride = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> raw;
    // One extra byte a row for the filter type: a 2x3 picture takes (8 + 1) * 3 = 27 bytes.
    raw.reserve((stride + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // filter: none
        const uint8_t* row = image.At(0, y);
        raw.insert(raw.end(), row, row + stride);
    }

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, static_cast<uint32_t>(image.width));
    PutU32(ihdr, static_cast<uint32_t>(image.height));
    ihdr.push_back(8);  // bit depth
    ihdr.push_back(6);  // colour type: RGBA
    ihdr.push_back(0);  // compression: deflate
    ihdr.push_back(0);  // filter method
    ihdr.push_back(0);  // no interlace
    PutChunk(out, "IHDR", ihdr);
    PutChunk(out, "IDAT", Deflater::DeflateZlib(raw.data(), raw.size()));
    PutChunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::string& path, const Image& image) {
    std::vector<uint8_t> bytes = Encode(image);
    if (bytes.empty()) {
        engine::Log::Error("png: nothing to write for " + path + " (empty or inconsistent picture)");
        return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open and a failed write both leave the stream in a false state, so one check covers
    // the two.
    if (!f) {
        engine::Log::Error("png: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace imageio
