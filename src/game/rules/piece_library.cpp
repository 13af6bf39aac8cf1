/*
 * Builds once, for one board size, the cells and masks of each shape in four turns, so later
 * lookups only index arrays. The fallback is found last, because it reads the finished cells.
 */
#include "game/rules/piece_library.h"

#include "platform/engine/wiring_assert.h"

namespace game {

PieceLibrary::PieceLibrary(PattemTableObj table, int numberRow, int numberCol)
    : table_(std::move(table)), numberRow_(numberRow), numberCol_(numberCol) {
    BP_ASSERT(!table_.Validate(), "the piece library was given a pattern table that fails Validate");
    for (int t = 0; t < kTypesCount; ++t) {
        const PieceCells unturned = table_.CellsOf(TypesAt(t));
        for (int turns = 0; turns < 4; ++turns) {
            cells_[t][turns] = unturned.Rotated(turns);
            masks_[t][turns] = PlacementMask::Build(cells_[t][turns], numberRow, numberCol);
        }
    }
    if (AnchorTable::Supports(numberRow, numberCol)) {
        auto tables = std::make_shared<std::vector<AnchorTable>>();
        tables->reserve(kTypesCount * 4);
        for (int t = 0; t < kTypesCount; ++t) {
            // Appended in the order type * 4 + turns, which Anchors uses as its index; type 2 with
            // 3 turns is entry 11.
            for (int turns = 0; turns < 4; ++turns) tables->emplace_back(masks_[t][turns]);
        }
        anchorTables_ = std::move(tables);
    }
    for (const PattemInfor& info : table_.listPattemsInfor) {
        if (cells_[TypesIndex(info.type)][0].Size() == 1) {
            fallback_ = info.type;
            break;
        }
    }
}

}  // namespace game
