#pragma once
#include <cstdint>

namespace game {

// 128 bits, enough for every board the game is built with (10 x 10 uses 100).
__extension__ using BoardBits = unsigned __int128;

// Bit helpers for BoardBits. The count is written out because without a
// target-specific flag the builtin becomes a library call.
inline int PopCount64(uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}
inline int PopCount(BoardBits bits) {
    return PopCount64(static_cast<uint64_t>(bits)) + PopCount64(static_cast<uint64_t>(bits >> 64));
}
// Index of the lowest set bit; bits must not be 0.
inline int LowestBit(BoardBits bits) {
    const auto low = static_cast<uint64_t>(bits);
    return low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<uint64_t>(bits >> 64));
}
// Calls f(index) for every set bit, lowest first: one 64-bit half at a
// time, so that a loop over a board's bits keeps one word in a register.
template <typename F>
[[gnu::always_inline]] inline void ForEachBit(BoardBits bits, F&& f) {
    for (auto w = static_cast<uint64_t>(bits); w != 0; w &= w - 1) f(__builtin_ctzll(w));
    for (auto w = static_cast<uint64_t>(bits >> 64); w != 0; w &= w - 1) f(64 + __builtin_ctzll(w));
}
constexpr BoardBits Bit(int index) { return BoardBits{1} << index; }
// Keeps a value in a general register: a short loop over it is then not
// turned into vector lanes (AVX2 builds), which measured slower for the
// few rounds these loops run.
template <typename T>
inline void KeepScalar(T& x) {
#if defined(__GNUC__)
    __asm__("" : "+r"(x));
#else
    (void)x;
#endif
}

// Marks a word just written as read here, so that no later write is
// joined with it into one vector store (AVX2 builds), which reads of the
// single words that follow cannot take from the store buffer.
template <typename T>
inline void KeepWritten(T& x) {
#if defined(__GNUC__)
    __asm__("" : : "m"(x));
#else
    (void)x;
#endif
}

// The lowest n bits set (n in 0..128).
constexpr BoardBits LowBits(int n) { return n >= 128 ? ~BoardBits{0} : (BoardBits{1} << n) - 1; }

// Which cells of a numberRow x numberCol board hold a block, one bit per cell:
// bit row * numberCol + col. Ascending bit order is therefore row-major order
// (row 0 first, then column 0 first), the order every scan of the board uses,
// and a whole-board question becomes a few word operations.
class BoardMask {
public:
    static constexpr int kGameRows = 10;
    static constexpr int kGameCols = 10;
    static constexpr int kMaxSide = 32;    // line sets are 32-bit masks
    static constexpr int kMaxCells = 128;  // bits of BoardBits

    // Whether a board of this size can be represented.
    static constexpr bool Supports(int numberRow, int numberCol) {
        return numberRow >= 1 && numberCol >= 1 && numberRow <= kMaxSide && numberCol <= kMaxSide &&
               numberRow * numberCol <= kMaxCells;
    }

    // An empty board of the game's size.
    BoardMask() : BoardMask(kGameRows, kGameCols) {}
    // An empty board; the size must pass Supports().
    BoardMask(int numberRow, int numberCol);

    int NumberRow() const { return numberRow_; }
    int NumberCol() const { return numberCol_; }
    int CellCount() const { return numberRow_ * numberCol_; }

    bool Inside(int row, int col) const {
        return row >= 0 && col >= 0 && row < numberRow_ && col < numberCol_;
    }
    // False for cells outside the board.
    bool Get(int row, int col) const {
        return Inside(row, col) && ((Bits() >> (row * numberCol_ + col)) & 1) != 0;
    }
    // Ignored for cells outside the board.
    void Set(int row, int col, bool filled);
    void Clear() { Store(0); }

    int Count() const { return PopCount64(lo_) + PopCount64(hi_); }
    bool IsFull() const { return Bits() == AllCells(); }

    // Raw bits; SetBits drops bits beyond the board.
    BoardBits Bits() const { return (BoardBits{hi_} << 64) | lo_; }
    void SetBits(BoardBits bits) { Store(bits & AllCells()); }
    // Every cell of the board set.
    // Empties the given cells.
    void EmptyBits(BoardBits bits) { Store(Bits() & ~bits); }
    // Fills the given cells, which must all lie on the board (the drops'
    // own loop: PlacementMask::Build checks its shapes stay on the board).
    void FillBits(BoardBits bits) { Store(Bits() | bits); }
    BoardBits AllCells() const { return LowBits(CellCount()); }
    BoardBits EmptyCells() const { return ~Bits() & AllCells(); }

    bool operator==(const BoardMask&) const = default;

private:
    // Two words, not one 128-bit member: a board copied or written back a
    // word at a time is read back from the store without a stall.
    void Store(BoardBits bits) {
        lo_ = static_cast<uint64_t>(bits);
        hi_ = static_cast<uint64_t>(bits >> 64);
    }
    uint64_t lo_ = 0;
    uint64_t hi_ = 0;
    int numberRow_;
    int numberCol_;
};

}  // namespace game
