#pragma once
#include <cstdint>
#include <string>

namespace app {

// A hash of the game's state that is the same on every run and machine:
// FNV-1a (64 bits) over a fixed byte encoding of, in this order, the board
// rows (top first), the three tray slots (shape, turns, slot state), the
// score, the best score, the screen state, the kind of game and the state of
// the random source that deals the pieces. Texts are a 32-bit little-endian
// length and their bytes; numbers are little-endian (32 bits, the random
// state 4 x 64 bits); an empty tray slot is the length 0xFFFFFFFF.
class StateHash {
public:
    static uint64_t Compute();
    // 16 lower-case hex digits.
    static std::string Hex(uint64_t hash);

    // The encoding's building blocks.
    void Byte(uint8_t b);
    void U32(uint32_t v);
    void U64(uint64_t v);
    void Text(const std::string& s);
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xcbf29ce484222325ull;  // FNV-1a 64 offset basis
};

}  // namespace app
