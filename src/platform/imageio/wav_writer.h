#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace imageio {

// Writes 16-bit PCM mono WAV files (RIFF/WAVE with one "fmt " and one "data"
// chunk, the canonical 44-byte header).
class WavWriter {
public:
    static std::vector<uint8_t> Encode(const std::vector<int16_t>& samples, int sampleRate);
    // Encodes and writes the file; false (with one log line) on failure.
    static bool Write(const std::string& path, const std::vector<int16_t>& samples, int sampleRate);
};

}  // namespace imageio
