// The board component answers placement questions from its kept occupancy
// mask and the masks of the pieces it was asked about; both must follow
// every change of the blocks and of the pieces.
#include "play/play_fixture.h"

namespace {

using testsupport::PlayTest;

class BoardQuestionsTest : public PlayTest {
protected:
    // The anchor rule cell by cell on the block grid itself.
    bool InvalidByBlocks(const std::vector<game::Brava_CubeModelUnit*>& piece, int row, int col) const {
        const auto* anchor = piece.front();
        for (const auto* u : piece) {
            const int r = row + u->indexRow - anchor->indexRow;
            const int c = col + u->indexCol - anchor->indexCol;
            if (r < 0 || c < 0 || r >= objs.grid->numberRow || c >= objs.grid->numberCol) return true;
            if (objs.grid->At(r, c)) return true;
        }
        return false;
    }
    // Every question about the slot's piece against the block grid.
    void ExpectAnswersFollowTheBlocks(int slot, const char* when) {
        const auto& piece = objs.slots[static_cast<size_t>(slot)]->listBlock;
        ASSERT_FALSE(piece.empty()) << when;
        int valid = 0;
        game::Vec2 first{0, 0};
        for (int r = -2; r < objs.grid->numberRow + 2; ++r) {
            for (int c = -2; c < objs.grid->numberCol + 2; ++c) {
                const bool expected = InvalidByBlocks(piece, r, c);
                ASSERT_EQ(objs.grid->InvalidPoint(piece, r, c), expected) << when << " (" << r << ", " << c << ")";
                if (!expected && valid++ == 0) first = {r, c};
            }
        }
        EXPECT_EQ(objs.grid->InvalidPlacePattem(piece), valid == 0) << when;
        EXPECT_EQ(objs.grid->ValidPlaceMoreThanOne(piece), valid >= 2) << when;
        EXPECT_EQ(objs.grid->GetPlacePattem(piece), first) << when;
        for (int r = 0; r < objs.grid->numberRow; ++r) {
            for (int c = 0; c < objs.grid->numberCol; ++c) {
                ASSERT_EQ(objs.grid->Mask().Get(r, c), objs.grid->At(r, c) != nullptr) << when;
            }
        }
    }
};

}  // namespace

TEST_F(BoardQuestionsTest, AnswersFollowDropsClearsNewPiecesAndANewGame) {
    BuildNormal();
    // Row 0 full but for its last two cells; a block on top of them.
    std::vector<std::string> rows(10, std::string(10, '0'));
    rows[9] = "1111111100";
    rows[8] = "0000000010";
    SetBoard(rows);
    SetTray(0, "I0", 0);  // a flat two: completes row 0
    SetTray(1, "L1", 1);
    SetTray(2, "I2", 1);
    ExpectAnswersFollowTheBlocks(1, "a set board");
    ExpectAnswersFollowTheBlocks(2, "a set board");

    Drag(0, 0, 8);  // clears row 0
    ASSERT_EQ(objs.grid->At(0, 0), nullptr) << "row 0 was cleared";
    ExpectAnswersFollowTheBlocks(1, "after a clearing drop");
    ExpectAnswersFollowTheBlocks(2, "after a clearing drop");

    Drag(2, 5, 3);
    ExpectAnswersFollowTheBlocks(1, "after a plain drop");

    // The same slot with another piece, the same shape turned, then back.
    SetTray(1, "L1", 2);
    ExpectAnswersFollowTheBlocks(1, "another turn in the slot");
    SetTray(1, "T1", 0);
    ExpectAnswersFollowTheBlocks(1, "another piece in the slot");
    SetTray(1, "L1", 1);
    ExpectAnswersFollowTheBlocks(1, "the first piece again");

    objs.grid->SetAllBlock();
    ExpectAnswersFollowTheBlocks(1, "an emptied board");
    EXPECT_EQ(objs.grid->Mask().Count(), 0);
}
