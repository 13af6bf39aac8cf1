#pragma once
#include <array>

#include "game/rules/board_mask.h"
#include "game/rules/pattem_table_obj.h"
#include "game/rules/piece_library.h"
#include "game/rules/random_source.h"
#include "game/rules/rules_config.h"
#include "game/rules/types.h"

namespace game {

// A piece in a tray slot: its shape and the quarter turns it records.
struct TrayPiece {
    Types type = Types::O0;
    int turns = 0;
    bool operator==(const TrayPiece&) const = default;
};

// What the deal needs to know about the game.
struct DealRequest {
    int score = 0;            // the current game score
    bool isOverBest = false;  // the game's score has passed the stored best
    int64_t scoreLevel1 = RulesConfig{}.scoreLevel1;  // the rules' `score_level_1`
    ExceptionContext exception;
};

struct DealResult {
    std::array<TrayPiece, 3> pieces;  // slots 0, 1, 2
    int attempts = 0;                 // 1 when the first three shapes were kept
    int exceptionDraws = 0;           // draws of the exception mode among all attempts
    bool usedFallback = false;        // the retry bound was reached (see GetNewPattems)
    bool anyFits = false;             // false only on a board without a free cell
    // The valid anchors the fit test found for the kept pieces (bit s of
    // anchorsKnown: anchors[s] was computed), for the first move after it.
    std::array<BoardBits, 3> anchors{};
    unsigned anchorsKnown = 0;
};

// The deal of three new pieces.
class PieceDealer {
public:
    // Attempts before the fallback. A table that passed validation gives
    // every band a one-block shape, so on any board that can occur in play
    // (no full line, so a free cell in every row) a fitting deal is found in
    // a few attempts; the bound only guards against tables whose one-block
    // weight is tiny and boards with nothing but single holes.
    static constexpr int kMaxAttempts = 100;

    // Draws three shapes (slot order 0, 1, 2), then a random number of
    // quarter turns 0..3 for each, and repeats while none of the three fits
    // anywhere or all three are O2. The over-best weights apply when
    // request.isOverBest and the score has reached request.scoreLevel1. Every
    // attempt consumes three draws of the exception counter.
    // After kMaxAttempts attempts the last attempt is kept with slot 0
    // replaced by the table's one-block shape (unturned), which fits on any
    // board with a free cell; the game then never stalls on an endless deal.
    static DealResult GetNewPattems(const PieceLibrary& library, const BoardMask& board,
                                    const DealRequest& request, DrawCounter& counter,
                                    RandomSource& random);
};

}  // namespace game
