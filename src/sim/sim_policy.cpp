#include "sim/sim_policy.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "game/rules/board_rules.h"
#include "game/rules/gd.h"

namespace sim {
namespace {

using game::BoardBits;
using game::BoardMask;
using game::BoardRules;
using game::PopCount;

// Masks of one board size used by the openness measure.
struct Edges {
    int rows, cols;
    BoardBits all = 0, leftCol = 0, rightCol = 0, bottomRow = 0, topRow = 0;
    game::PlacementMask square, across, upright;  // room for a 3 x 3, a flat 5 and a standing 5

    Edges(int numberRow, int numberCol) : rows(numberRow), cols(numberCol) {
        all = game::LowBits(rows * cols);
        for (int r = 0; r < rows; ++r) {
            leftCol |= game::Bit(r * cols);
            rightCol |= game::Bit(r * cols + cols - 1);
        }
        bottomRow = game::LowBits(cols);
        topRow = bottomRow << ((rows - 1) * cols);
        game::PieceCells sq, flat;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) sq.Add({r, c});
        }
        for (int c = 0; c < 5; ++c) flat.Add({0, c});
        square = game::PlacementMask::Build(sq, rows, cols);
        across = game::PlacementMask::Build(flat, rows, cols);
        upright = game::PlacementMask::Build(flat.Rotated(1), rows, cols);
    }
};

// Higher is more open.
int Openness(const BoardMask& board, const Edges& e) {
    const int cols = board.NumberCol();
    const BoardBits filled = board.Bits();
    const BoardBits empty = ~filled & e.all;
    // Whether each cell's neighbour on that side is a block or the wall.
    const BoardBits left = ((filled << 1) & ~e.leftCol) | e.leftCol;
    const BoardBits right = ((filled >> 1) & ~e.rightCol) | e.rightCol;
    const BoardBits down = (filled << cols) | e.bottomRow;
    const BoardBits up = (filled >> cols) | e.topRow;
    const int edges = PopCount(empty & left) + PopCount(empty & right) + PopCount(empty & down) + PopCount(empty & up);
    const int holes = PopCount(empty & left & right & down & up);
    int room = 0;
    if (!BoardRules::InvalidPlacePattem(board, e.square)) room += 12;
    if (!BoardRules::InvalidPlacePattem(board, e.across)) room += 6;
    if (!BoardRules::InvalidPlacePattem(board, e.upright)) room += 6;
    return room - edges - 6 * holes;
}

// Placements kept per piece at each level of the tray search.
constexpr int kKeep = 4;
constexpr int kUnplacedPrice = 1000;

struct Candidate {
    int piece = 0;   // index into the remaining pieces
    int anchor = 0;
    int points = 0;  // line points of this drop, scaled
    int value = 0;   // points + openness right after it
    BoardMask after;
};

// The best placements of each remaining piece by their immediate value.
std::vector<Candidate> Candidates(const BoardMask& board, const game::PlacementMask* const* pieces, int count,
                                  const Edges& edges) {
    std::vector<Candidate> out;
    for (int p = 0; p < count; ++p) {
        Candidate kept[kKeep];
        int keptCount = 0;
        BoardBits anchors = BoardRules::ValidAnchors(board, *pieces[p]);
        while (anchors != 0) {
            Candidate c{p, game::LowestBit(anchors), 0, 0, board};
            anchors &= anchors - 1;
            BoardRules::Place(c.after, *pieces[p], c.anchor);
            c.points = game::Brava_GD::GetScore(BoardRules::ClearFullLines(c.after).Count()) / 4;
            c.value = c.points + Openness(c.after, edges);
            // Insert into the kept list, best first; ties keep the earlier anchor.
            int at = keptCount;
            while (at > 0 && kept[at - 1].value < c.value) --at;
            if (at >= kKeep) continue;
            for (int j = std::min(keptCount, kKeep - 1); j > at; --j) kept[j] = kept[j - 1];
            kept[at] = c;
            keptCount = std::min(keptCount + 1, kKeep);
        }
        out.insert(out.end(), kept, kept + keptCount);
    }
    return out;
}

// The value of placing all remaining pieces in the best order found.
int BestSequence(const BoardMask& board, const game::PlacementMask* const* pieces, int count, int points,
                 const Edges& edges) {
    if (count == 0) return points + Openness(board, edges);
    const std::vector<Candidate> candidates = Candidates(board, pieces, count, edges);
    if (candidates.empty()) return points + Openness(board, edges) - kUnplacedPrice * count;
    int best = std::numeric_limits<int>::min();
    for (const Candidate& c : candidates) {
        const game::PlacementMask* rest[3];
        int n = 0;
        for (int p = 0; p < count; ++p) {
            if (p != c.piece) rest[n++] = pieces[p];
        }
        best = std::max(best, BestSequence(c.after, rest, n, points + c.points, edges));
    }
    return best;
}

}  // namespace

std::optional<Move> ChooseFirstFit(const BoardMask& board, const Tray& tray, const game::PieceLibrary& library) {
    for (int slot = 0; slot < 3; ++slot) {
        if (!tray[slot]) continue;
        const BoardBits anchors = BoardRules::ValidAnchors(board, library.Mask(tray[slot]->type, tray[slot]->turns));
        if (anchors != 0) return Move{slot, game::LowestBit(anchors)};
    }
    return std::nullopt;
}

std::optional<Move> ChooseStrong(const BoardMask& board, const Tray& tray, const game::PieceLibrary& library) {
    static thread_local std::optional<Edges> edges;
    if (!edges || edges->rows != board.NumberRow() || edges->cols != board.NumberCol()) {
        edges.emplace(board.NumberRow(), board.NumberCol());
    }

    const game::PlacementMask* pieces[3];
    int slots[3];
    int count = 0;
    for (int slot = 0; slot < 3; ++slot) {
        if (!tray[slot]) continue;
        pieces[count] = &library.Mask(tray[slot]->type, tray[slot]->turns);
        slots[count++] = slot;
    }
    // Every order of the remaining pieces is tried, a few placements deep.
    std::optional<Move> best;
    int bestValue = std::numeric_limits<int>::min();
    for (const Candidate& c : Candidates(board, pieces, count, *edges)) {
        const game::PlacementMask* rest[3];
        int n = 0;
        for (int p = 0; p < count; ++p) {
            if (p != c.piece) rest[n++] = pieces[p];
        }
        const int value = BestSequence(c.after, rest, n, c.points, *edges);
        if (value > bestValue) {
            bestValue = value;
            best = Move{slots[c.piece], c.anchor};
        }
    }
    return best;
}

std::optional<Move> Choose(Policy policy, const BoardMask& board, const Tray& tray, const game::PieceLibrary& library) {
    return policy == Policy::FirstFit ? ChooseFirstFit(board, tray, library) : ChooseStrong(board, tray, library);
}

}  // namespace sim
