/*
 * Deals three tray pieces by drawing shapes and turns until one fits the board and they are not
 * all O2. The library supplies both the table to draw from and the prebuilt masks for the fit
 * test. The counter and random source advance with every attempt, so repeating a deal needs both
 * in the same starting state.
 */
#include "game/rules/piece_dealer.h"

#include "game/rules/board_rules.h"

namespace game {

DealResult PieceDealer::GetNewPattems(const PieceLibrary& library, const BoardMask& board,
                                      const DealRequest& request, DrawCounter& counter,
                                      RandomSource& random) {
    const bool overBest = request.isOverBest && request.score >= request.scoreLevel1;
    DealResult result;
    auto fits = [&](size_t slot) {
        const TrayPiece& piece = result.pieces[slot];
        result.anchors[slot] = BoardRules::ValidAnchors(board, library.Mask(piece.type, piece.turns));
        result.anchorsKnown |= 1u << slot;
        return result.anchors[slot] != 0;
    };

    while (result.attempts < kMaxAttempts) {
        ++result.attempts;
        for (TrayPiece& piece : result.pieces) {
            const ShapeDraw draw =
                library.Table().Draw(request.score, overBest, counter, request.exception, random);
            piece.type = draw.type;
            if (draw.exception) ++result.exceptionDraws;
        }
        for (TrayPiece& piece : result.pieces) piece.turns = RecordedTurns(piece.type, random.Range(0, 4));

        // Clears the bits of a rejected attempt. The test below stops at the first fit, so if slot
        // 1 is the first to fit, slot 2 stays unknown.
        result.anchorsKnown = 0;
        const bool anyFits = fits(0) || fits(1) || fits(2);
        const bool allO2 = result.pieces[0].type == Types::O2 && result.pieces[1].type == Types::O2 &&
                           result.pieces[2].type == Types::O2;
        if (anyFits && !allO2) {
            result.anyFits = true;
            return result;
        }
    }

    result.usedFallback = true;
    result.pieces[0] = {library.FallbackShape(), 0};
    result.anchorsKnown = 0;
    result.anyFits = fits(0) || fits(1) || fits(2);
    return result;
}

}  // namespace game
