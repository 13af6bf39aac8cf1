#include "game/rules/game_model.h"

#include <cassert>

#include "game/rules/board_rules.h"
#include "game/rules/placement_rule.h"
#include "platform/engine/saturating.h"

namespace game {

GameModel::GameModel(const PieceLibrary& library) { SetLibrary(library); }

void GameModel::SetLibrary(const PieceLibrary& library) {
    library_ = &library;
    if (board_.NumberRow() != library.NumberRow() || board_.NumberCol() != library.NumberCol())
        SetBoardSize(library.NumberRow(), library.NumberCol());
}

const std::optional<TrayPiece>& GameModel::Slot(int slot) const {
    assert(slot >= 0 && slot < 3 && "a tray slot is 0, 1 or 2");
    return tray_[static_cast<size_t>(slot)];
}

void GameModel::SetSlot(int slot, std::optional<TrayPiece> piece) {
    assert(slot >= 0 && slot < 3 && "a tray slot is 0, 1 or 2");
    if (piece) piece->turns = RecordedTurns(piece->type, piece->turns);
    tray_[static_cast<size_t>(slot)] = piece;
}

BoardBits GameModel::ValidAnchors(int slot) const {
    const std::optional<TrayPiece>& piece = Slot(slot);
    if (!piece) return 0;
    assert(library_ && "the model asked about a piece before it was given the piece library");
    return BoardRules::ValidAnchors(board_, library_->Mask(piece->type, piece->turns));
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

void GameModel::StartGame() {
    score_ = 0;
    counter_.count = 0;
    overBest_ = false;
}

void GameModel::SetGameCounters(int storedTimePlay, int runTimePlay) {
    storedTimePlay_ = storedTimePlay;
    runTimePlay_ = runTimePlay;
}

const DealResult& GameModel::Deal() {
    assert(library_ && "the model was asked to deal before it was given the piece library");
    DealRequest request;
    request.score = score_;
    request.isOverBest = IsOverBest();
    // Read at every deal: a remote refresh mid-game changes the next deal.
    request.exception = ExceptionContext::FromRemote(storedTimePlay_, runTimePlay_);
    lastDeal_ = PieceDealer::GetNewPattems(*library_, board_, request, counter_, Random());
    for (size_t s = 0; s < 3; ++s) tray_[s] = lastDeal_.pieces[s];
    ++deals_;
    return lastDeal_;
}

DropOutcome GameModel::Drop(int slot, Vec2 anchor) {
    DropOutcome outcome;
    Drop(slot, anchor, outcome);
    return outcome;
}

void GameModel::Drop(int slot, Vec2 anchor, DropOutcome& outcome) {
    outcome = DropOutcome{};
    outcome.slot = slot;
    outcome.anchor = anchor;
    if (slot < 0 || slot > 2 || !tray_[static_cast<size_t>(slot)]) return;
    assert(library_ && "the model was asked to drop before it was given the piece library");
    const TrayPiece piece = *tray_[static_cast<size_t>(slot)];
    const PieceCells& cells = library_->Cells(piece.type, piece.turns);
    if (BoardRules::InvalidPoint(board_, cells, anchor.R, anchor.C)) return;

    // Place, then count, score and empty the lines.
    outcome.placed = true;
    outcome.cellCount = cells.Size();
    for (int i = 0; i < cells.Size(); ++i) outcome.cells[static_cast<size_t>(i)] = PlacementRule::Target(anchor, cells, i);
    const DropResult result = BoardRules::CheckGrid(board_, outcome.Cells());
    outcome.lineSet = result.lines;
    for (int c = 0; c < board_.NumberCol(); ++c)
        if (result.lines.HasCol(c)) outcome.lines[static_cast<size_t>(outcome.lineCount++)] = {true, c};
    for (int r = 0; r < board_.NumberRow(); ++r)
        if (result.lines.HasRow(r)) outcome.lines[static_cast<size_t>(outcome.lineCount++)] = {false, r};
    outcome.special = result.special;
    outcome.score = result.score;
    outcome.points = result.points;
    outcome.scoreX = result.scoreX;
    outcome.scoreY = result.scoreY;
    score_ = engine::Saturating::Add(score_, result.points);
    ++drops_;

    // The slot, then the refill or the end-of-game test.
    tray_[static_cast<size_t>(slot)].reset();
    if (!dealing_) return;
    if (IsEmptyAll()) {
        outcome.deal = Deal();
        outcome.dealt = true;
    } else {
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
    const std::optional<ContinueData> data = ContinueText::Parse(text, board_.NumberRow(), board_.NumberCol());
    if (!data) return false;
    board_ = data->board;
    score_ = data->score;
    for (int s = 0; s < 3; ++s) SetSlot(s, data->slots[static_cast<size_t>(s)]);
    return true;
}

bool GameModel::operator==(const GameModel& other) const {
    return board_ == other.board_ && tray_ == other.tray_ && score_ == other.score_ && best_ == other.best_ &&
           overBest_ == other.overBest_ && counter_.count == other.counter_.count && drops_ == other.drops_ &&
           deals_ == other.deals_;
}

}  // namespace game
