/*
 * Builds a mono 16-bit PCM WAV file in memory, a 44-byte header followed by the samples, then
 * writes it out in one go. The Put helpers append each number byte by byte, so the result is
 * little-endian whatever the machine's own byte order.
 */
#include "platform/imageio/wav_writer.h"

#include <fstream>

#include "platform/engine/log.h"

namespace imageio {

namespace {
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    // Lowest byte first: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> WavWriter::Encode(const std::vector<int16_t>& samples, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36, so 100
    // samples give 236.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);                                  // fmt chunk size
    PutU16(out, 1);                                   // PCM
    PutU16(out, 1);                                   // mono
    PutU32(out, static_cast<uint32_t>(sampleRate));   // frames a second
    PutU32(out, static_cast<uint32_t>(sampleRate) * 2);  // bytes a second
    PutU16(out, 2);                                   // bytes a frame
    PutU16(out, 16);                                  // bits a sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE and is stored as FE FF.
    for (int16_t s : samples) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

bool WavWriter::Write(const std::string& path, const std::vector<int16_t>& samples, int sampleRate) {
    std::vector<uint8_t> bytes = Encode(samples, sampleRate);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Covers both a file that did not open and a write that failed.
    if (!f) {
        engine::Log::Error("wav: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace imageio
