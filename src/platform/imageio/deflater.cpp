#include "platform/imageio/deflater.h"

#include "platform/imageio/checksum.h"

namespace imageio {

namespace {
constexpr uint16_t kLenBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistBase[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385,
                                    513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    void Bits(uint32_t value, int count) {  // least significant bit first
        acc_ |= value << n_;
        n_ += count;
        while (n_ >= 8) {
            out_.push_back(static_cast<uint8_t>(acc_));
            acc_ >>= 8;
            n_ -= 8;
        }
    }
    void Code(uint32_t code, int len) {  // Huffman codes go most significant bit first
        uint32_t rev = 0;
        for (int i = 0; i < len; ++i) rev |= ((code >> i) & 1u) << (len - 1 - i);
        Bits(rev, len);
    }
    void Flush() {
        if (n_ > 0) out_.push_back(static_cast<uint8_t>(acc_));
        acc_ = 0;
        n_ = 0;
    }

private:
    std::vector<uint8_t>& out_;
    uint32_t acc_ = 0;
    int n_ = 0;
};

void Literal(BitWriter& w, int sym) {
    if (sym < 144) w.Code(0x30 + static_cast<uint32_t>(sym), 8);
    else if (sym < 256) w.Code(0x190 + static_cast<uint32_t>(sym - 144), 9);
    else if (sym < 280) w.Code(static_cast<uint32_t>(sym - 256), 7);
    else w.Code(0xC0 + static_cast<uint32_t>(sym - 280), 8);
}

void Match(BitWriter& w, size_t len, size_t dist) {
    int l = 28;
    while (kLenBase[l] > len) --l;
    Literal(w, 257 + l);
    w.Bits(static_cast<uint32_t>(len - kLenBase[l]), kLenExtra[l]);
    int d = 29;
    while (kDistBase[d] > dist) --d;
    w.Code(static_cast<uint32_t>(d), 5);
    w.Bits(static_cast<uint32_t>(dist - kDistBase[d]), kDistExtra[d]);
}
}  // namespace

std::vector<uint8_t> Deflater::DeflateZlib(const uint8_t* data, size_t size) {
    constexpr size_t kWindow = 32768, kMaxLen = 258, kMinLen = 3;
    constexpr int kHashBits = 15, kMaxChain = 48;
    std::vector<uint8_t> out = {0x78, 0x01};
    BitWriter w(out);
    w.Bits(1, 1);  // final block
    w.Bits(1, 2);  // fixed Huffman codes

    std::vector<int64_t> head(size_t{1} << kHashBits, -1);
    std::vector<int64_t> prev(kWindow, -1);
    auto hash = [&](size_t i) {
        uint32_t h = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        return (h * 2654435761u) >> (32 - kHashBits);
    };
    auto insert = [&](size_t i) {
        if (i + kMinLen > size) return;
        const uint32_t h = hash(i);
        prev[i % kWindow] = head[h];
        head[h] = static_cast<int64_t>(i);
    };

    size_t i = 0;
    while (i < size) {
        size_t bestLen = 0, bestDist = 0;
        if (i + kMinLen <= size) {
            int64_t cand = head[hash(i)];
            const size_t limit = size - i < kMaxLen ? size - i : kMaxLen;
            for (int chain = 0; cand >= 0 && chain < kMaxChain; ++chain) {
                const size_t c = static_cast<size_t>(cand);
                if (i - c > kWindow - 1) break;
                size_t len = 0;
                while (len < limit && data[c + len] == data[i + len]) ++len;
                if (len > bestLen) {
                    bestLen = len;
                    bestDist = i - c;
                    if (len == limit) break;
                }
                const int64_t next = prev[c % kWindow];
                if (next >= cand) break;  // the slot was reused by a newer position
                cand = next;
            }
        }
        if (bestLen >= kMinLen) {
            Match(w, bestLen, bestDist);
            for (size_t k = 0; k < bestLen; ++k) insert(i + k);
            i += bestLen;
        } else {
            Literal(w, data[i]);
            insert(i);
            ++i;
        }
    }
    Literal(w, 256);
    w.Flush();
    const uint32_t adler = Checksum::Adler32(data, size);
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(adler >> s));
    return out;
}

}  // namespace imageio
