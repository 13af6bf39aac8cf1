#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/board_mask.h"
#include "game/rules/continue_text.h"
#include "game/rules/drop_outcome.h"
#include "game/rules/pattem_table_obj.h"
#include "game/rules/piece_dealer.h"
#include "game/rules/piece_library.h"
#include "game/rules/random_source.h"
#include "game/rules/rules_config.h"
#include "game/rules/vec2.h"

namespace game {

// One game as a value: the board, the tray's three pieces, the score and
// the best, the tuning it plays by, the deal's draw counter and the
// counters the exception mode reads. The game's board, tray, header and save show it; the simulator
// and the autoplay play it. Drop() decides everything a drop does at once;
// the views only animate the outcome.
class GameModel {
public:
    using Tray = std::array<std::optional<TrayPiece>, 3>;

    // How the deal learns that the score has passed the best.
    enum class OverBestRule {
        Told,             // from the header's count-up that raised the best (ReachBest)
        ScorePassesBest,  // as soon as the score is above `best` (the simulator)
    };

    GameModel() = default;
    // An empty board of the library's size.
    explicit GameModel(const PieceLibrary& library);

    // The shapes and masks of the game; the board takes the library's size.
    void SetLibrary(const PieceLibrary& library);
    const PieceLibrary* Library() const { return library_; }
    // Draws of the deal come from `random` (nullptr: the engine's global
    // source); it must outlive the model's use.
    void SetRandom(RandomSource* random) { random_ = random; }
    // The tuning the drops and deals play by from now on (the defaults until
    // told): the game hands it at the start of a game and again when the
    // remote values are refreshed; the simulator one value per configuration.
    void SetRules(const RulesConfig& rules) { rules_ = rules; }
    const RulesConfig& Rules() const { return rules_; }
    // Without dealing (the tutorial) a drop neither refills the tray nor
    // ends the game.
    void SetDealing(bool dealing) { dealing_ = dealing; }
    bool Dealing() const { return dealing_; }

    // Board.
    const BoardMask& Board() const { return board_; }
    // An empty board of another size (the scene's board); a library of
    // another size must not be used with it.
    void SetBoardSize(int numberRow, int numberCol) {
        board_ = BoardMask(numberRow, numberCol);
        Changed();
    }
    void SetCell(int row, int col, bool filled) {
        board_.Set(row, col, filled);
        Changed();
    }
    void ClearBoard() {
        board_.Clear();
        Changed();
    }

    // Tray.
    const Tray& TrayPieces() const { return tray_; }
    const std::optional<TrayPiece>& Slot(int slot) const;
    void SetSlot(int slot, std::optional<TrayPiece> piece);
    void ClearTray() {
        tray_ = {};
        Changed();
    }
    bool IsEmptyAll() const { return !tray_[0] && !tray_[1] && !tray_[2]; }
    // The slot holds a piece that fits somewhere.
    bool Fits(int slot) const { return ValidAnchors(slot) != 0; }
    // Every valid anchor cell of the slot's piece (board bits); 0 for an empty slot.
    BoardBits ValidAnchors(int slot) const {
        if (slot >= 0 && slot < 3 && ((anchorsKnown_ >> slot) & 1u) != 0) return anchors_[static_cast<size_t>(slot)];
        return FindAnchors(slot);
    }
    // The first valid anchor cell in row-major order, if any.
    std::optional<Vec2> FirstAnchor(int slot) const;
    // The end-of-game test: no piece of the tray fits (true for an empty tray).
    bool IsGameOver() const;
    // The first-fit choice (the autoplay's and the simulator's plain
    // player): slot 0 if its piece fits, else 1, else 2, at the first
    // anchor cell in row-major order; nothing when no piece fits.
    struct Move {
        int slot = 0;
        Vec2 anchor{};
    };
    std::optional<Move> FirstFit() const;

    // Score and best.
    int Score() const { return score_; }
    void SetScore(int score) { score_ = score < 0 ? 0 : score; }
    int Best() const { return best_; }
    void SetBest(int best) { best_ = best; }
    void SetOverBestRule(OverBestRule rule) { overBestRule_ = rule; }
    bool IsOverBest() const;
    // The header's count-up has shown `shownBest`: above the best it is the
    // new best, and from then on the game is over the best (Told rule).
    // True when the best rose.
    bool ReachBest(int shownBest);
    // The end of a game: the best is at least the final score.
    int SettleBest();

    // A new game: score 0, draw counter 0, not over the best. The board and
    // the tray are emptied by their owners (a resumed game keeps them).
    void StartGame();
    // The game counters the exception mode reads: games started ever, and
    // in this run of the app.
    void SetGameCounters(int storedTimePlay, int runTimePlay);
    int Drops() const { return drops_; }
    int Deals() const { return deals_; }

    // Deals three new pieces into the tray (at least one fits unless the
    // board has no free cell). Draws from the random source.
    const DealResult& Deal();

    // Drops the piece of `slot` with its anchor on `anchor`: place, count and
    // empty the full lines, score, empty the slot, then refill the tray when
    // it is empty or test for the end of the game. An empty slot or an
    // invalid anchor changes nothing (outcome.placed false).
    DropOutcome Drop(int slot, Vec2 anchor);
    // The same into a caller's outcome (the simulator's loop reuses one).
    void Drop(int slot, Vec2 anchor, DropOutcome& outcome);

    // The unfinished game as the continue text keeps it.
    ContinueData Save() const;
    std::string EncodeContinue() const { return ContinueText::Encode(Save()); }
    // Takes board, score and tray from a continue text; nothing changes and
    // the answer is false when the text cannot be read for this board.
    bool LoadContinue(std::string_view text);

    bool operator==(const GameModel& other) const;

private:
    RandomSource& Random() { return random_ ? *random_ : global_; }
    // Board or tray changed: the kept anchor sets are stale.
    void Changed() { anchorsKnown_ = 0; }
    BoardBits FindAnchors(int slot) const;
    // Deals into `deal` (the outcome's own record in a drop: no copy).
    void DealInto(DealResult& deal);
    // The piece of the slot fits with its anchor on `anchor`: one bit of the
    // kept anchors, or one test on the piece's masks.
    bool CanPlace(int slot, const TrayPiece& piece, Vec2 anchor) const;

    const PieceLibrary* library_ = nullptr;
    RandomSource* random_ = nullptr;
    GlobalRandomSource global_;
    RulesConfig rules_;
    BoardMask board_;
    Tray tray_{};
    int score_ = 0;
    int best_ = 0;
    bool overBest_ = false;
    OverBestRule overBestRule_ = OverBestRule::Told;
    bool dealing_ = true;
    DrawCounter counter_;
    int storedTimePlay_ = 0;
    int runTimePlay_ = 0;
    int drops_ = 0;
    int deals_ = 0;
    DealResult lastDeal_;
    // Valid anchors of each slot's piece, kept between the end-of-game test
    // of one drop and the choice of the next.
    mutable std::array<BoardBits, 3> anchors_{};
    mutable unsigned anchorsKnown_ = 0;  // bit s: anchors_[s] is up to date
};

}  // namespace game
