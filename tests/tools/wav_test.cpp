/*
 * Encodes short clips and reads the result back at fixed offsets: first the 44 header bytes, then
 * the samples. U32 and U16 put each number together low byte first, so the checks hold whatever
 * the byte order of the host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/imageio/wav_writer.h"

namespace {
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    // Each byte is widened before its shift, as a byte of 0x80 or more moved up by 24 would not
    // fit a signed int.
    return b[at] | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) | (uint32_t{b[at + 3]} << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
std::string Tag(const std::vector<uint8_t>& b, size_t at) { return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4); }

TEST(WavWriter, CanonicalMono16BitHeader) {
    const std::vector<int16_t> samples = {0, 1, -2, 32767, -32767, 300};
    const auto wav = imageio::WavWriter::Encode(samples, 44100);
    ASSERT_EQ(wav.size(), 44u + 2 * samples.size());
    EXPECT_EQ(Tag(wav, 0), "RIFF");
    // This size leaves out the 8 bytes of the tag and the size itself: six samples make 44 + 12 =
    // 56 bytes, so 48 is stored.
    EXPECT_EQ(U32(wav, 4), wav.size() - 8);
    EXPECT_EQ(Tag(wav, 8), "WAVE");
    EXPECT_EQ(Tag(wav, 12), "fmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1);      // PCM
    EXPECT_EQ(U16(wav, 22), 1);      // mono
    EXPECT_EQ(U32(wav, 24), 44100u);
    EXPECT_EQ(U32(wav, 28), 88200u);  // bytes a second
    EXPECT_EQ(U16(wav, 32), 2);      // block align
    EXPECT_EQ(U16(wav, 34), 16);     // bits
    EXPECT_EQ(Tag(wav, 36), "data");
    EXPECT_EQ(U32(wav, 40), 2 * samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(static_cast<int16_t>(U16(wav, 44 + 2 * i)), samples[i]) << i;
}

TEST(WavWriter, EmptyClipStillHasAValidHeader) {
    const auto wav = imageio::WavWriter::Encode({}, 22050);
    ASSERT_EQ(wav.size(), 44u);
    EXPECT_EQ(U32(wav, 4), 36u);
    EXPECT_EQ(U32(wav, 24), 22050u);
    EXPECT_EQ(U32(wav, 40), 0u);
}

TEST(WavWriter, WriteFailsCleanlyOnABadPath) {
    EXPECT_FALSE(imageio::WavWriter::Write("/nonexistent-dir/x/y.wav", {1, 2, 3}, 44100));
}

}  // namespace
