#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "game/rules/board_mask.h"
#include "game/rules/piece_cells.h"

namespace game {

// The empty cells of one board as small patterns ("kinds"): bit i of a
// kind's mask is set when every cell of the pattern, placed with its
// corner on cell i, is empty. The kinds are straight runs (horizontal 1..4,
// vertical 2..4) and a few two-row or two-column shapes (a 3 x 2 block,
// diagonal pairs, pairs of runs with a gap, three cells of a 2 x 2 block),
// so that each shipped piece is the union of one or two of them and is
// tested with a shift and AND per pattern, not per cell. Made once per
// board and shared by every piece tried on it.
//
// Each mask is held as two overlapping 64-bit windows of the board, bits
// 0..63 and bits `offset`..offset + 63 (offset = cells - 64, the top cell
// is in the second window), shifted as one pair: a shift right by s is
// exact in the first window for bits up to 63 - s and in the second for
// every bit it holds, and misses cells only (shifted-in zeros), so the two
// together are exact for every board bit when s <= 64 - offset.
struct FreeRuns {
    static constexpr int kRunKinds = 16;
    // Each kind's cells as (row, column) offsets from its corner.
    struct Pattern {
        int count;
        std::array<std::array<int8_t, 2>, 6> cells;
    };
    static constexpr std::array<Pattern, kRunKinds> kPatterns{{
        {1, {{{0, 0}}}},                                  // 0 one cell
        {2, {{{0, 0}, {0, 1}}}},                          // 1-3 horizontal runs
        {3, {{{0, 0}, {0, 1}, {0, 2}}}},
        {4, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}}},
        {2, {{{0, 0}, {1, 0}}}},                          // 4-6 vertical runs
        {3, {{{0, 0}, {1, 0}, {2, 0}}}},
        {4, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}},
        {6, {{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}}},  // 7 a 3 x 2 block
        {2, {{{0, 0}, {1, 1}}}},                          // 8-9 diagonal pairs
        {2, {{{0, 1}, {1, 0}}}},
        {4, {{{0, 0}, {1, 0}, {0, 2}, {1, 2}}}},          // 10-11 two runs, a gap between
        {4, {{{0, 0}, {0, 1}, {2, 0}, {2, 1}}}},
        {3, {{{0, 0}, {0, 1}, {1, 0}}}},                  // 12-15 a 2 x 2 block less one cell
        {3, {{{0, 0}, {0, 1}, {1, 1}}}},
        {3, {{{0, 0}, {1, 0}, {1, 1}}}},
        {3, {{{0, 1}, {1, 0}, {1, 1}}}},
    }};

    // Two 64-bit lanes; a shift by one count shifts both (one SSE2
    // instruction on x86-64, no target flag needed).
    using Lanes = uint64_t __attribute__((vector_size(16)));
    std::array<Lanes, kRunKinds> windows{};
    BoardBits freeCells = 0;

    static int WindowOffset(int numberRow, int numberCol) { return std::max(numberRow * numberCol - 64, 0); }

    static FreeRuns Of(BoardBits freeCells, int numberRow, int numberCol) {
        FreeRuns runs;
        runs.freeCells = freeCells;
        const int offset = WindowOffset(numberRow, numberCol);
        const int up = numberCol;
        const BoardBits f = freeCells;
        const BoardBits h2 = f & (f >> 1);
        const BoardBits h3 = h2 & (f >> 2);
        const BoardBits v2 = f & (f >> up);
        const BoardBits fUp = f >> up, fDiag = f >> (up + 1), fRight = f >> 1;
        // In the order of kPatterns.
        const BoardBits masks[kRunKinds] = {f,
                                            h2,
                                            h3,
                                            h2 & (h2 >> 2),
                                            v2,
                                            v2 & (f >> (2 * up)),
                                            v2 & (v2 >> (2 * up)),
                                            h3 & (h3 >> up),
                                            f & fDiag,
                                            fRight & fUp,
                                            v2 & (v2 >> 2),
                                            h2 & (h2 >> (2 * up)),
                                            h2 & fUp,
                                            h2 & fDiag,
                                            v2 & fDiag,
                                            fRight & fUp & fDiag};
        for (int k = 0; k < kRunKinds; ++k) {
            runs.windows[k] = Lanes{static_cast<uint64_t>(masks[k]), static_cast<uint64_t>(masks[k] >> offset)};
        }
        return runs;
    }
};

// A piece prepared for the bit-parallel scans on boards numberCol wide.
// The piece's cells are measured from the lower-left corner of its bounding
// box ("origin"); shifting the board's free cells down by each cell's offset
// and AND-ing them gives, in one pass, every origin where the whole piece is
// free. Restricted to `origins` (boxes that lie inside the board) and moved
// by `anchorShift`, that set is exactly the set of valid anchor cells.
struct PlacementMask {
    BoardBits shape = 0;    // the piece's cells with its origin at cell (0, 0)
    BoardBits origins = 0;  // origins whose bounding box lies inside the board
    std::array<uint8_t, PieceCells::kMaxCells> shifts{};  // bit offset of each cell from the origin
    int cellCount = 0;
    int anchorShift = 0;       // bit offset of the anchor cell from the origin
    bool shortShifts = false;  // every offset is below 64
    // Pieces of up to kPadded cells have `shifts` padded to kPadded with
    // repeats of the first (AND-ing a cell twice changes nothing), so that
    // their test is a fixed, fully unrolled loop: no exit that depends on
    // the piece to predict. The first kCommonCells are always tested; only
    // the rare larger pieces (of the shipped ones, the 3 x 3 square and the
    // 3 x 2 block) test the rest, behind one branch that is almost never
    // taken.
    static constexpr int kPadded = 9;
    static constexpr int kCommonCells = 5;
    bool padded = false;
    // The piece as the union of at most kTerms patterns of FreeRuns (kind,
    // offset from the origin), padded with repeats of the first; pieces of
    // up to kFastTerms take the shortest path. termCount is 0
    // when the piece needs more runs or an offset of 64 or more.
    static constexpr int kTerms = 3;
    static constexpr int kFastTerms = 2;
    std::array<uint8_t, kTerms> termKind{};
    std::array<uint8_t, kTerms> termShift{};
    int termCount = 0;
    int windowOffset = 0;  // FreeRuns::WindowOffset of the board
    int numberRow = 0;
    int numberCol = 0;

    // The piece must not be empty; the size must pass BoardMask::Supports.
    static PlacementMask Build(const PieceCells& piece, int numberRow, int numberCol);

    // Every valid anchor cell on a board whose empty cells are `freeCells`.
    BoardBits Anchors(BoardBits freeCells) const { return Origins(freeCells) << anchorShift; }

    // Every valid origin (an anchor cell less anchorShift). The move from
    // origin to anchor keeps the order, so the lowest origin gives the
    // first anchor in row-major order without moving the whole set.
    BoardBits Origins(BoardBits freeCells) const {
        if (shortShifts) return ShortOrigins(freeCells);
        BoardBits found = origins;
        for (int i = 0; i < cellCount; ++i) found &= freeCells >> shifts[i];
        return found;
    }

    // The same from the board's runs: one shift and AND per run.
    BoardBits Anchors(const FreeRuns& runs) const {
        // The game's board: the windows joined with constant shifts, the
        // path decided by one test.
        if (gameJoin_) return JoinConstant<kGameOffset>(ShiftLeft(Terms<kFastTerms>(runs), anchorCount_));
        if (!windowsOnly_) return OtherAnchors(runs);
        return Halves(WindowAnchors<kFastTerms>(runs));
    }

private:
    void BuildWindows();
    void BuildTerms();
    int Reach() const { return 64 - windowOffset; }

    // The two lanes as board bits, without a trip through memory.
    static BoardBits Halves(FreeRuns::Lanes lanes) {
        const FreeRuns::Lanes high = __builtin_shufflevector(lanes, lanes, 1, 1);
        return (BoardBits{high[0]} << 64) | lanes[0];
    }
    // Origins found in both windows moved to their anchors and joined:
    // the first window is exact for its bits, the second one for the bits
    // above (BuildWindows checks the counts for that). Low half in the
    // first lane.
    FreeRuns::Lanes Join(FreeRuns::Lanes found) const { return JoinLanes(ShiftLeft(found, anchorCount_)); }
    // The joining alone, of windows already moved to their anchors.
    FreeRuns::Lanes JoinLanes(FreeRuns::Lanes found) const {
        using Lanes = FreeRuns::Lanes;
        const Lanes up = ShiftLeft(found, joinUp_);
        const Lanes down = ShiftRight(found, joinDown_);
        return ((found & Lanes{~uint64_t{0}, 0}) | __builtin_shufflevector(up, down, 1, 3)) & validLanes_;
    }
    // The same for a window offset known when compiling, in 64-bit words.
    static constexpr int kGameOffset = BoardMask::kGameRows * BoardMask::kGameCols - 64;
    template <int Offset>
    BoardBits JoinConstant(FreeRuns::Lanes found) const {
        static_assert(Offset > 0 && Offset < 64, "both windows' shifts must be defined");
        const uint64_t low = found[0];
        const uint64_t high = __builtin_shufflevector(found, found, 1, 1)[0];
        const uint64_t lo = (low | (high << Offset)) & validLanes_[0];
        const uint64_t hi = (high >> (64 - Offset)) & validLanes_[1];
        return (BoardBits{hi} << 64) | lo;
    }
    uint64_t originsLo_ = 0, originsHi_ = 0;  // halves of `origins`
    // 63 less each offset: the count that moves the high word's bits down
    // into the low one, kept so that the test does not compute it.
    std::array<uint8_t, PieceCells::kMaxCells> carries_{};

    // The run path, for pieces whose whole anchor shift fits the windows.
    bool windowsOnly_ = false;
    bool gameJoin_ = false;  // windowsOnly_ on a board whose window offset is kGameOffset
    BoardBits OtherAnchors(const FreeRuns& runs) const;
    // The valid origins moved by the windows' part of the anchor shift, the
    // low half in the first lane, the high half in the second.
    template <int Count>
    FreeRuns::Lanes WindowAnchors(const FreeRuns& runs) const {
        return Join(Terms<Count>(runs));
    }
    // The AND of the first Terms patterns, at the origins.
    template <int Count>
    FreeRuns::Lanes Terms(const FreeRuns& runs) const {
        // Always all Count patterns: a fixed amount of work, no exit to
        // predict. The counts stay in vector registers or memory.
        FreeRuns::Lanes found = ShiftRight(Window(runs, 0), termCounts_[0]);
        for (int t = 1; t < Count; ++t) found &= ShiftRight(Window(runs, t), termCounts_[t]);
        return found;
    }

    // Term t's run window, found by its byte offset: no index scaling.
    std::array<uint8_t, kTerms> termBytes_{};
    const FreeRuns::Lanes& Window(const FreeRuns& runs, int t) const {
        return *reinterpret_cast<const FreeRuns::Lanes*>(reinterpret_cast<const char*>(runs.windows.data()) +
                                                         termBytes_[t]);
    }

    // The run path's counts, each in a vector's first lane: a term's
    // offset, the anchor's (at most the windows' reach, lateShift_ the
    // rest), and the two window joins; and the valid anchors of the first
    // shift as two halves.
    std::array<FreeRuns::Lanes, kTerms> termCounts_{};
    FreeRuns::Lanes anchorCount_{}, joinUp_{}, joinDown_{}, validLanes_{};
    int lateShift_ = 0;

    // Both lanes shifted by the count in the first lane of `count`; a count
    // of 64 or more gives 0 (psrlq / psllq on x86-64, SSE2 needs no flag).
#if defined(__x86_64__) && defined(__SSE2__)
    using Words = long long __attribute__((vector_size(16)));
    static FreeRuns::Lanes ShiftRight(FreeRuns::Lanes x, FreeRuns::Lanes count) {
        return reinterpret_cast<FreeRuns::Lanes>(__builtin_ia32_psrlq128(reinterpret_cast<Words>(x), reinterpret_cast<Words>(count)));
    }
    static FreeRuns::Lanes ShiftLeft(FreeRuns::Lanes x, FreeRuns::Lanes count) {
        return reinterpret_cast<FreeRuns::Lanes>(__builtin_ia32_psllq128(reinterpret_cast<Words>(x), reinterpret_cast<Words>(count)));
    }
#else
    static FreeRuns::Lanes ShiftRight(FreeRuns::Lanes x, FreeRuns::Lanes count) {
        return count[0] >= 64 ? FreeRuns::Lanes{0, 0} : x >> count[0];
    }
    static FreeRuns::Lanes ShiftLeft(FreeRuns::Lanes x, FreeRuns::Lanes count) {
        return count[0] >= 64 ? FreeRuns::Lanes{0, 0} : x << count[0];
    }
#endif

    // Every offset below 64: each shifted board is two 64-bit shifts and an
    // OR, with no branch and no double-word shift.
    BoardBits ShortOrigins(BoardBits freeCells) const {
        const auto lo = static_cast<uint64_t>(freeCells);
        const auto hi = static_cast<uint64_t>(freeCells >> 64);
        const uint64_t hi1 = hi << 1;  // (hi << 1) << (63 - s) is hi << (64 - s), defined for s = 0
        auto foundLo = originsLo_;
        auto foundHi = originsHi_;
        auto test = [&](int i) {
            foundLo &= (lo >> shifts[i]) | (hi1 << carries_[i]);
            foundHi &= hi >> shifts[i];
            // With AVX2 the compiler would make the cells lanes of variable
            // vector shifts and a horizontal AND, slower than these shifts.
            KeepScalar(foundLo);
            KeepScalar(foundHi);
        };
        if (padded) {
            for (int i = 0; i < kCommonCells; ++i) test(i);
            if (cellCount > kCommonCells) [[unlikely]] {
                for (int i = kCommonCells; i < kPadded; ++i) test(i);
            }
        } else {
            for (int i = 0; i < cellCount; ++i) test(i);
        }
        return (BoardBits{foundHi} << 64) | foundLo;
    }
};

}  // namespace game
