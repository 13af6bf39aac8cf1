/*
 * Carries one game from drop to drop: a drop is checked against the valid anchors, put on the
 * board, scored, and followed by a refill of the tray or the end-of-game test. The placement
 * queries share one set of anchor bits per slot, worked out on first request and kept until the
 * board or tray changes. A deal replaces those sets together with the pieces. The piece library
 * must be set before a piece is placed or dealt.
 */
#include "game/rules/game_model.h"

#include "game/rules/board_rules.h"
#include "game/rules/gd.h"
#include "game/rules/placement_rule.h"
#include "platform/engine/saturating.h"
#include "platform/engine/wiring_assert.h"

namespace game {

GameModel::GameModel(const PieceLibrary& library) { SetLibrary(library); }

// Only the address is kept, so the library must outlive its use here. A board of the same size
// keeps its filled cells; another size replaces it with an empty one.
void GameModel::SetLibrary(const PieceLibrary& library) {
    library_ = &library;
    Changed();
    if (board_.NumberRow() != library.NumberRow() || board_.NumberCol() != library.NumberCol())
        SetBoardSize(library.NumberRow(), library.NumberCol());
}

const std::optional<TrayPiece>& GameModel::Slot(int slot) const {
    BP_ASSERT(slot >= 0 && slot < 3, "a tray slot outside 0, 1 and 2 was asked for");
    return tray_[static_cast<size_t>(slot)];
}

void GameModel::SetSlot(int slot, std::optional<TrayPiece> piece) {
    BP_ASSERT(slot >= 0 && slot < 3, "a tray slot outside 0, 1 and 2 was asked for");
    // The tray holds what RecordedTurns returns, so read the turns back through Slot() rather than
    // relying on the value passed in.
    if (piece) piece->turns = RecordedTurns(piece->type, piece->turns);
    tray_[static_cast<size_t>(slot)] = piece;
    Changed();
}

// The slow path of ValidAnchors(). An empty slot is recorded as known with the set 0, so it is not
// looked up again. It writes mutable members although const, so threads sharing one model need
// their own locking.
BoardBits GameModel::FindAnchors(int slot) const {
    const std::optional<TrayPiece>& piece = Slot(slot);
    BP_ASSERT((!piece || library_), "the model asked about a piece before it was given the piece library");
    anchors_[static_cast<size_t>(slot)] =
        piece && library_ ? BoardRules::ValidAnchors(board_, library_->Mask(piece->type, piece->turns)) : 0;
    anchorsKnown_ |= 1u << slot;
    return anchors_[static_cast<size_t>(slot)];
}

std::optional<GameModel::Move> GameModel::FirstFit() const {
    for (int slot = 0; slot < 3; ++slot)
        if (const std::optional<Vec2> anchor = FirstAnchor(slot)) return Move{slot, *anchor};
    return std::nullopt;
}

bool GameModel::CanPlace(int slot, const TrayPiece& piece, Vec2 anchor) const {
    if (!board_.Inside(anchor.R, anchor.C)) return false;
    const int index = anchor.R * board_.NumberCol() + anchor.C;
    // A kept set answers for the piece in the tray and ignores `piece`, so callers must pass that
    // slot's own piece.
    if (((anchorsKnown_ >> slot) & 1u) != 0) return ((anchors_[static_cast<size_t>(slot)] >> index) & 1) != 0;
    // The piece's bounding box must lie on the board and its cells be free.
    const PlacementMask& mask = library_->Mask(piece.type, piece.turns);
    // With 10 columns, anchor row 3, column 4 is index 34; an anchorShift of 11 puts the box's
    // corner at bit 23. A negative origin is rejected before it can be used as a shift count.
    const int origin = index - mask.anchorShift;
    if (origin < 0 || ((mask.origins >> origin) & 1) == 0) return false;
    return ((mask.shape << origin) & board_.Bits()) == 0;
}

std::optional<Vec2> GameModel::FirstAnchor(int slot) const {
    const BoardBits anchors = ValidAnchors(slot);
    if (anchors == 0) return std::nullopt;
    const int index = LowestBit(anchors);
    return Vec2{index / board_.NumberCol(), index % board_.NumberCol()};
}

bool GameModel::IsGameOver() const { return !Fits(0) && !Fits(1) && !Fits(2); }

bool GameModel::IsOverBest() const {
    return overBestRule_ == OverBestRule::ScorePassesBest ? score_ > best_ : overBest_;
}

bool GameModel::ReachBest(int shownBest) {
    if (shownBest <= best_) return false;
    best_ = shownBest;
    overBest_ = true;
    return true;
}

// Leaves overBest_ alone. Under ScorePassesBest, IsOverBest() turns false afterwards, because the
// score no longer exceeds the best.
int GameModel::SettleBest() {
    if (score_ > best_) best_ = score_;
    return best_;
}

// The best and the drop and deal totals carry over into the new game.
void GameModel::StartGame() {
    score_ = 0;
    counter_.count = 0;
    overBest_ = false;
}

void GameModel::SetGameCounters(int storedTimePlay, int runTimePlay) {
    storedTimePlay_ = storedTimePlay;
    runTimePlay_ = runTimePlay;
}

// The reference shows the latest Deal() only; a refill made by Drop() goes into its outcome and
// leaves this record as it was.
const DealResult& GameModel::Deal() {
    DealInto(lastDeal_);
    return lastDeal_;
}

void GameModel::DealInto(DealResult& deal) {
    BP_ASSERT(library_, "the model was asked to deal before it was given the piece library");
    DealRequest request;
    request.score = score_;
    request.isOverBest = IsOverBest();
    request.scoreLevel1 = rules_.scoreLevel1;
    request.exception = ExceptionContext::Of(rules_, storedTimePlay_, runTimePlay_);
    deal = PieceDealer::GetNewPattems(*library_, board_, request, counter_, Random());
    for (size_t s = 0; s < 3; ++s) tray_[s] = deal.pieces[s];
    // The deal's fit test already found the first pieces' anchors.
    anchors_ = deal.anchors;
    // Replaces all three bits, so nothing from the old tray survives. Calling Changed() after this
    // would throw away the sets just received; slots whose bit is clear are worked out on demand.
    anchorsKnown_ = deal.anchorsKnown;
    ++deals_;
}

DropOutcome GameModel::Drop(int slot, Vec2 anchor) {
    DropOutcome outcome;
    Drop(slot, anchor, outcome);
    return outcome;
}

void GameModel::Drop(int slot, Vec2 anchor, DropOutcome& outcome) {
    // Comes before the early returns, so a reused outcome carries nothing over from the previous
    // drop.
    outcome.Reset(slot, anchor);
    if (slot < 0 || slot > 2 || !tray_[static_cast<size_t>(slot)]) return;
    BP_ASSERT(library_, "the model was asked to drop before it was given the piece library");
    if (!library_) return;
    const TrayPiece piece = *tray_[static_cast<size_t>(slot)];
    if (!CanPlace(slot, piece, anchor)) return;
    const PieceCells& cells = library_->Cells(piece.type, piece.turns);

    // Place, then count, score and empty the lines.
    outcome.placed = true;
    outcome.cellCount = cells.Size();
    for (int i = 0; i < cells.Size(); ++i)
        outcome.cells[static_cast<size_t>(i)] = PlacementRule::Target(anchor, cells, i);
    // The piece goes in with one OR; most drops complete no line and need
    // no clearing pass (CheckGrid gives such a drop exactly this).
    BoardRules::Place(board_, library_->Mask(piece.type, piece.turns), anchor.R * board_.NumberCol() + anchor.C);
    DropResult result;
    if (BoardRules::FullLines(board_).Empty()) {
        // With no line cleared this is true only when numberLineSpecial is zero or negative. The
        // line score is 0, so a four-cell piece earns 4 points.
        result.special = 0 >= rules_.numberLineSpecial;
        result.score = Brava_GD::GetScore(0, rules_);
        result.points = engine::Saturating::Add(result.score, cells.Size());
    } else {
        result = BoardRules::CheckGrid(board_, outcome.Cells(), rules_);
    }
    outcome.lineSet = result.lines;
    // Removal order: columns ascending, then rows ascending (lowest bit first).
    for (uint32_t cols = result.lines.cols; cols != 0; cols &= cols - 1)
        outcome.lines[static_cast<size_t>(outcome.lineCount++)] = {true, __builtin_ctz(cols)};
    // Rows follow the columns in the same list: column 1 with rows 0 and 3 gives column 1, row 0,
    // row 3.
    for (uint32_t rows = result.lines.rows; rows != 0; rows &= rows - 1)
        outcome.lines[static_cast<size_t>(outcome.lineCount++)] = {false, __builtin_ctz(rows)};
    outcome.special = result.special;
    outcome.score = result.score;
    outcome.points = result.points;
    outcome.scoreX = result.scoreX;
    outcome.scoreY = result.scoreY;
    // Must precede the refill, since DealInto() reads the score for its request. The sum stops at
    // the int limit instead of wrapping.
    score_ = engine::Saturating::Add(score_, result.points);
    ++drops_;

    // The slot, then the refill or the end-of-game test.
    tray_[static_cast<size_t>(slot)].reset();
    // Must precede the end-of-game test, which would otherwise read anchors found before this
    // piece and any cleared lines changed the board.
    Changed();
    if (!dealing_) return;
    if (IsEmptyAll()) {
        DealInto(outcome.deal);
        outcome.dealt = true;
    } else {
        // The sets found here stay valid for choosing the next drop. The test stops at the first
        // slot that fits, so later slots may still be unknown.
        outcome.gameOver = IsGameOver();
    }
}

ContinueData GameModel::Save() const {
    ContinueData data;
    data.board = board_;
    data.score = score_;
    data.slots = tray_;
    return data;
}

bool GameModel::LoadContinue(std::string_view text) {
    // Parsed in full before any member is written, which is what leaves the game untouched on
    // failure. The best and the draw counter are not part of the text and keep their values.
    const std::optional<ContinueData> data = ContinueText::Parse(text, board_.NumberRow(), board_.NumberCol());
    if (!data) return false;
    board_ = data->board;
    Changed();
    score_ = data->score;
    for (int s = 0; s < 3; ++s) SetSlot(s, data->slots[static_cast<size_t>(s)]);
    return true;
}

// Compares the state of play only. Library, rules, random source and kept anchors are left out, so
// equal models can still play on differently.
bool GameModel::operator==(const GameModel& other) const {
    return board_ == other.board_ && tray_ == other.tray_ && score_ == other.score_ && best_ == other.best_ &&
           overBest_ == other.overBest_ && counter_.count == other.counter_.count && drops_ == other.drops_ &&
           deals_ == other.deals_;
}

}  // namespace game
