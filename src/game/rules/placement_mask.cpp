#include "game/rules/placement_mask.h"

#include <algorithm>

#include "platform/engine/wiring_assert.h"

namespace game {

namespace {

// Straight runs of a piece's cells along one direction, each at most 4
// long: (kind index into FreeRuns, bit offset of its first cell).
struct Runs {
    std::array<std::pair<int, int>, 32> items{};
    int count = 0;
    bool overflow = false;
    void Add(int kind, int shift) {
        if (count == static_cast<int>(items.size())) {
            overflow = true;
            return;
        }
        items[count++] = {kind, shift};
    }
};

// `along` true: runs along rows (horizontal); false: along columns.
Runs RunsOf(BoardBits shape, int height, int width, int numberCol, bool along) {
    Runs runs;
    const int lines = along ? height : width;
    const int length = along ? width : height;
    for (int line = 0; line < lines; ++line) {
        int i = 0;
        while (i < length) {
            auto cell = [&](int at) {
                const int row = along ? line : at;
                const int col = along ? at : line;
                return ((shape >> (row * numberCol + col)) & 1) != 0;
            };
            if (!cell(i)) {
                ++i;
                continue;
            }
            int run = 1;
            while (i + run < length && run < 4 && cell(i + run)) ++run;
            const int row = along ? line : i;
            const int col = along ? i : line;
            // Kinds: horizontal k at k - 1, vertical k at k + 2, a single cell at 0.
            runs.Add(run == 1 ? 0 : (along ? run - 1 : run + 2), row * numberCol + col);
            i += run;
        }
    }
    return runs;
}

// The piece as the union of one or two FreeRuns patterns placed inside
// its box (they may overlap), or no items when it takes more.
Runs CoverOf(BoardBits shape, int height, int width, int numberCol) {
    struct Placed {
        int kind, shift;
        BoardBits cells;
    };
    std::array<Placed, FreeRuns::kRunKinds * 32> fits;  // only the first `count` are read
    int count = 0;
    for (int kind = 0; kind < FreeRuns::kRunKinds; ++kind) {
        const FreeRuns::Pattern& p = FreeRuns::kPatterns[kind];
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < width; ++col) {
                BoardBits cells = 0;
                bool inside = true;
                for (int i = 0; i < p.count && inside; ++i) {
                    const int r = row + p.cells[i][0];
                    const int c = col + p.cells[i][1];
                    inside = r < height && c < width && ((shape >> (r * numberCol + c)) & 1) != 0;
                    if (inside) cells |= Bit(r * numberCol + c);
                }
                if (!inside || count == static_cast<int>(fits.size())) continue;
                fits[count++] = {kind, row * numberCol + col, cells};
            }
        }
    }
    Runs runs;
    for (int a = 0; a < count; ++a) {
        if (fits[a].cells == shape) {
            runs.Add(fits[a].kind, fits[a].shift);
            return runs;
        }
    }
    for (int a = 0; a < count; ++a) {
        for (int b = a + 1; b < count; ++b) {
            if ((fits[a].cells | fits[b].cells) != shape) continue;
            runs.Add(fits[a].kind, fits[a].shift);
            runs.Add(fits[b].kind, fits[b].shift);
            return runs;
        }
    }
    return runs;
}

}  // namespace

void PlacementMask::BuildTerms() {
    termCount = 0;
    int height = 0, width = 0;
    for (int i = 0; i < cellCount; ++i) {
        height = std::max(height, shifts[i] / numberCol + 1);
        width = std::max(width, shifts[i] % numberCol + 1);
    }
    const Runs across = RunsOf(shape, height, width, numberCol, true);
    const Runs upward = RunsOf(shape, height, width, numberCol, false);
    const Runs cover = CoverOf(shape, height, width, numberCol);
    const Runs& lines = upward.count < across.count ? upward : across;
    const Runs& best = cover.count != 0 && cover.count < lines.count ? cover : lines;
    if (best.overflow || best.count == 0 || best.count > kTerms) return;
    for (int t = 0; t < best.count; ++t) {
        if (best.items[t].second > Reach()) return;
    }
    for (int t = 0; t < kTerms; ++t) {
        const auto& item = best.items[t < best.count ? t : 0];
        termKind[t] = static_cast<uint8_t>(item.first);
        termShift[t] = static_cast<uint8_t>(item.second);
        termCounts_[t] = FreeRuns::Lanes{termShift[t], 0};
        termBytes_[t] = static_cast<uint8_t>(termKind[t] * sizeof(FreeRuns::Lanes));
    }
    termCount = best.count;
    windowsOnly_ = lateShift_ == 0 && termCount <= kFastTerms;
    gameJoin_ = windowsOnly_ && windowOffset == kGameOffset;
}

void PlacementMask::BuildWindows() {
    windowOffset = FreeRuns::WindowOffset(numberRow, numberCol);
    // The first window is exact for origins up to 63 less the largest
    // offset, the second one for every origin from windowOffset on; with
    // offsets and the windows' part of the anchor's shift at most Reach(),
    // every valid origin is exact in the first window or lies in the
    // second, and keeps its bit there when shifted.
    const int early = std::min(anchorShift, Reach());
    lateShift_ = anchorShift - early;
    anchorCount_ = FreeRuns::Lanes{static_cast<uint64_t>(early), 0};
    joinUp_ = FreeRuns::Lanes{static_cast<uint64_t>(windowOffset), 0};
    joinDown_ = FreeRuns::Lanes{static_cast<uint64_t>(Reach()), 0};
    const BoardBits valid = origins << early;
    validLanes_ = FreeRuns::Lanes{static_cast<uint64_t>(valid), static_cast<uint64_t>(valid >> 64)};
}

BoardBits PlacementMask::OtherAnchors(const FreeRuns& runs) const {
    if (termCount == 0) return Anchors(runs.freeCells);
    const FreeRuns::Lanes found = WindowAnchors<kTerms>(runs);
    return ((BoardBits{found[1]} << 64) | found[0]) << lateShift_;
}

PlacementMask PlacementMask::Build(const PieceCells& piece, int numberRow, int numberCol) {
    BP_ASSERT(!piece.Empty(), "a placement mask was built for a piece without a cell");
    BP_ASSERT(BoardMask::Supports(numberRow, numberCol), "a placement mask was built for a board size Supports refuses");
    PlacementMask m;
    m.numberRow = numberRow;
    m.numberCol = numberCol;
    m.cellCount = piece.Size();

    int minRow = piece[0].R, maxRow = piece[0].R, minCol = piece[0].C, maxCol = piece[0].C;
    for (const Vec2& c : piece) {
        minRow = std::min(minRow, c.R);
        maxRow = std::max(maxRow, c.R);
        minCol = std::min(minCol, c.C);
        maxCol = std::max(maxCol, c.C);
    }
    const int height = maxRow - minRow + 1;
    const int width = maxCol - minCol + 1;
    if (height > numberRow || width > numberCol) {
        m.origins = 0;  // fits nowhere; shapes are irrelevant
        return m;
    }
    for (int i = 0; i < piece.Size(); ++i) {
        const int shift = (piece[i].R - minRow) * numberCol + (piece[i].C - minCol);
        m.shifts[i] = static_cast<uint8_t>(shift);
        m.shape |= Bit(shift);
    }
    m.anchorShift = m.shifts[0];
    m.shortShifts = *std::max_element(m.shifts.begin(), m.shifts.begin() + m.cellCount) < 64;
    m.padded = m.cellCount <= kPadded;
    if (m.padded) std::fill(m.shifts.begin() + m.cellCount, m.shifts.begin() + kPadded, m.shifts[0]);

    // Origins: rows 0..numberRow-height, columns 0..numberCol-width.
    const BoardBits rowSegment = LowBits(numberCol - width + 1);
    for (int r = 0; r <= numberRow - height; ++r) m.origins |= rowSegment << (r * numberCol);
    for (size_t i = 0; i < m.shifts.size(); ++i) m.carries_[i] = static_cast<uint8_t>(63 - (m.shifts[i] & 63));
    // Placing fills the shape at an origin unchecked, drop after drop.
    const BoardBits onBoard = LowBits(numberRow * numberCol);
    for (BoardBits o = m.origins; o != 0; o &= o - 1) {
        BP_ASSERT(((m.shape << LowestBit(o)) & ~onBoard) == 0,
                  "a placement mask has an origin that puts cells off the board");
    }
    m.originsLo_ = static_cast<uint64_t>(m.origins);
    m.originsHi_ = static_cast<uint64_t>(m.origins >> 64);

    m.BuildWindows();
    m.BuildTerms();
    return m;
}

}  // namespace game
