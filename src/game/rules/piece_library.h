#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/rules/anchor_table.h"
#include "game/rules/pattem_table_obj.h"
#include "game/rules/piece_cells.h"
#include "game/rules/placement_mask.h"
#include "game/rules/types.h"

namespace game {

// A validated pattern table together with every shape's cells in each of
// its four quarter turns and their placement masks for one board size, so
// that the deal and the simulator never rebuild them.
class PieceLibrary {
public:
    // `table` must have passed Validate(); the size must pass BoardMask::Supports.
    PieceLibrary(PattemTableObj table, int numberRow, int numberCol);

    const PattemTableObj& Table() const { return table_; }
    int NumberRow() const { return numberRow_; }
    int NumberCol() const { return numberCol_; }

    // The piece of `type` turned `turns` times (never-turned shapes stay unturned).
    const PieceCells& Cells(Types type, int turns) const {
        return cells_[TypesIndex(type)][RecordedTurns(type, turns)];
    }
    const PlacementMask& Mask(Types type, int turns) const {
        return masks_[TypesIndex(type)][RecordedTurns(type, turns)];
    }
    // The anchor table of the same piece; only for boards that pass
    // AnchorTable::Supports (HasAnchorTables).
    bool HasAnchorTables() const { return anchorTables_ != nullptr; }
    const AnchorTable& Anchors(Types type, int turns) const {
        return (*anchorTables_)[TypesIndex(type) * 4 + RecordedTurns(type, turns)];
    }
    // The first one-block shape of the table: it fits whenever a cell is free.
    Types FallbackShape() const { return fallback_; }

private:
    PattemTableObj table_;
    int numberRow_;
    int numberCol_;
    std::array<std::array<PieceCells, 4>, kTypesCount> cells_;
    std::array<std::array<PlacementMask, 4>, kTypesCount> masks_;
    std::shared_ptr<const std::vector<AnchorTable>> anchorTables_;  // kTypesCount x 4, shared by copies
    Types fallback_ = Types::O0;
};

}  // namespace game
