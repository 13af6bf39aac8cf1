#include "platform/imageio/inflater.h"

#include <array>

#include "platform/imageio/checksum.h"

namespace imageio {

namespace {
constexpr int kMaxBits = 15;

struct Huffman {
    std::array<uint16_t, kMaxBits + 1> count{};
    std::array<uint16_t, 288> symbol{};
};

class Decoder {
public:
    Decoder(const uint8_t* in, size_t size, size_t maxOut) : in_(in), size_(size), maxOut_(maxOut) {}

    bool Run() {
        int last = 0;
        do {
            int bits = 0;
            if (!Bits(1, last) || !Bits(2, bits)) return false;
            bool ok = bits == 0 ? Stored() : bits == 1 ? Fixed() : bits == 2 ? Dynamic() : false;
            if (!ok) return false;
        } while (!last);
        return true;
    }
    std::vector<uint8_t>& out() { return out_; }
    size_t consumed() const { return pos_; }

private:
    bool Bits(int need, int& value) {
        long v = bitBuf_;
        while (bitCnt_ < need) {
            if (pos_ >= size_) return false;
            v |= static_cast<long>(in_[pos_++]) << bitCnt_;
            bitCnt_ += 8;
        }
        bitBuf_ = static_cast<int>(v >> need);
        bitCnt_ -= need;
        value = static_cast<int>(v & ((1L << need) - 1));
        return true;
    }

    bool Put(uint8_t b) {
        if (out_.size() >= maxOut_) return false;
        out_.push_back(b);
        return true;
    }

    bool Stored() {
        bitBuf_ = 0;
        bitCnt_ = 0;
        if (pos_ + 4 > size_) return false;
        unsigned len = in_[pos_] | (in_[pos_ + 1] << 8);
        unsigned nlen = in_[pos_ + 2] | (in_[pos_ + 3] << 8);
        pos_ += 4;
        if (len != (~nlen & 0xFFFFu)) return false;
        if (pos_ + len > size_) return false;
        if (out_.size() + len > maxOut_) return false;
        out_.insert(out_.end(), in_ + pos_, in_ + pos_ + len);
        pos_ += len;
        return true;
    }

    bool Decode(const Huffman& h, int& sym) {
        int code = 0, first = 0, index = 0;
        for (int len = 1; len <= kMaxBits; ++len) {
            int bit = 0;
            if (!Bits(1, bit)) return false;
            code |= bit;
            int count = h.count[static_cast<size_t>(len)];
            if (code - count < first) {
                sym = h.symbol[static_cast<size_t>(index + (code - first))];
                return true;
            }
            index += count;
            first += count;
            first <<= 1;
            code <<= 1;
        }
        return false;
    }

    // Builds the canonical code; false if it is over-subscribed. Incomplete
    // codes are allowed (a single distance code is legal).
    static bool Build(Huffman& h, const uint8_t* lengths, int n) {
        h.count.fill(0);
        for (int s = 0; s < n; ++s) h.count[lengths[s]]++;
        if (h.count[0] == n) return true;
        int left = 1;
        for (int len = 1; len <= kMaxBits; ++len) {
            left <<= 1;
            left -= h.count[static_cast<size_t>(len)];
            if (left < 0) return false;
        }
        std::array<uint16_t, kMaxBits + 1> offs{};
        for (int len = 1; len < kMaxBits; ++len)
            offs[static_cast<size_t>(len + 1)] = static_cast<uint16_t>(offs[static_cast<size_t>(len)] + h.count[static_cast<size_t>(len)]);
        for (int s = 0; s < n; ++s)
            if (lengths[s] != 0) h.symbol[offs[lengths[s]]++] = static_cast<uint16_t>(s);
        return true;
    }

    bool Codes(const Huffman& lencode, const Huffman& distcode) {
        static constexpr uint16_t kLenBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr uint8_t kLenExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr uint16_t kDistBase[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
                                                   193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097,
                                                   6145, 8193, 12289, 16385, 24577};
        static constexpr uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            int sym = 0;
            if (!Decode(lencode, sym)) return false;
            if (sym < 256) {
                if (!Put(static_cast<uint8_t>(sym))) return false;
            } else if (sym == 256) {
                return true;
            } else {
                sym -= 257;
                if (sym >= 29) return false;
                int extra = 0;
                if (!Bits(kLenExtra[sym], extra)) return false;
                size_t len = kLenBase[sym] + static_cast<size_t>(extra);
                int dsym = 0;
                if (!Decode(distcode, dsym) || dsym >= 30) return false;
                if (!Bits(kDistExtra[dsym], extra)) return false;
                size_t dist = kDistBase[dsym] + static_cast<size_t>(extra);
                if (dist > out_.size()) return false;
                for (size_t i = 0; i < len; ++i)
                    if (!Put(out_[out_.size() - dist])) return false;
            }
        }
    }

    bool Fixed() {
        static const auto tables = [] {
            std::pair<Huffman, Huffman> t;
            uint8_t lengths[288];
            int s = 0;
            for (; s < 144; ++s) lengths[s] = 8;
            for (; s < 256; ++s) lengths[s] = 9;
            for (; s < 280; ++s) lengths[s] = 7;
            for (; s < 288; ++s) lengths[s] = 8;
            Build(t.first, lengths, 288);
            for (s = 0; s < 30; ++s) lengths[s] = 5;
            Build(t.second, lengths, 30);
            return t;
        }();
        return Codes(tables.first, tables.second);
    }

    bool Dynamic() {
        static constexpr uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        int nlen = 0, ndist = 0, ncode = 0;
        if (!Bits(5, nlen) || !Bits(5, ndist) || !Bits(4, ncode)) return false;
        nlen += 257;
        ndist += 1;
        ncode += 4;
        if (nlen > 286 || ndist > 30) return false;
        uint8_t lengths[320] = {};
        for (int i = 0; i < ncode; ++i) {
            int v = 0;
            if (!Bits(3, v)) return false;
            lengths[kOrder[i]] = static_cast<uint8_t>(v);
        }
        Huffman lencode, distcode;
        if (!Build(lencode, lengths, 19)) return false;
        int index = 0;
        while (index < nlen + ndist) {
            int sym = 0;
            if (!Decode(lencode, sym)) return false;
            if (sym < 16) {
                lengths[index++] = static_cast<uint8_t>(sym);
                continue;
            }
            int len = 0, rep = 0;
            if (sym == 16) {
                if (index == 0) return false;
                len = lengths[index - 1];
                if (!Bits(2, rep)) return false;
                rep += 3;
            } else if (sym == 17) {
                if (!Bits(3, rep)) return false;
                rep += 3;
            } else {
                if (!Bits(7, rep)) return false;
                rep += 11;
            }
            if (index + rep > nlen + ndist) return false;
            while (rep-- > 0) lengths[index++] = static_cast<uint8_t>(len);
        }
        if (lengths[256] == 0) return false;  // no end-of-block code
        if (!Build(lencode, lengths, nlen)) return false;
        if (!Build(distcode, lengths + nlen, ndist)) return false;
        return Codes(lencode, distcode);
    }

    const uint8_t* in_;
    size_t size_;
    size_t pos_ = 0;
    int bitBuf_ = 0;
    int bitCnt_ = 0;
    size_t maxOut_;
    std::vector<uint8_t> out_;
};
}  // namespace

std::optional<std::vector<uint8_t>> Inflater::Inflate(const uint8_t* data, size_t size, size_t maxOutput) {
    Decoder d(data, size, maxOutput);
    if (!d.Run()) return std::nullopt;
    return std::move(d.out());
}

std::optional<std::vector<uint8_t>> Inflater::InflateZlib(const uint8_t* data, size_t size, size_t maxOutput) {
    if (size < 6) return std::nullopt;
    const unsigned cmf = data[0], flg = data[1];
    if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7) return std::nullopt;
    if (((cmf << 8) | flg) % 31 != 0) return std::nullopt;
    if (flg & 0x20) return std::nullopt;  // preset dictionaries are not used by PNG
    Decoder d(data + 2, size - 2, maxOutput);
    if (!d.Run()) return std::nullopt;
    size_t at = 2 + d.consumed();
    if (at + 4 > size) return std::nullopt;
    uint32_t want = (static_cast<uint32_t>(data[at]) << 24) | (static_cast<uint32_t>(data[at + 1]) << 16) |
                    (static_cast<uint32_t>(data[at + 2]) << 8) | data[at + 3];
    if (Checksum::Adler32(d.out().data(), d.out().size()) != want) return std::nullopt;
    return std::move(d.out());
}

}  // namespace imageio
