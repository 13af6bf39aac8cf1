// Where keyboard play lifts a piece to: row 5, column 4 when it fits there,
// else the nearest cell where it fits; never the last drop's cell.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/cli_options.h"
#include "app/game_session.h"
#include "app/keyboard_play.h"
#include "platform/headless/headless_runtime.h"
#include "play/play_debug.h"
#include "script_play.h"
#include "support/temp_dir.h"

namespace {
using Cell = std::pair<int, int>;

// A Cell is (row, column), with row 0 at the bottom of the board. In both tie cases the winner is
// listed last, so code that kept the first of equal cells would fail.
struct PickUpCase {
    const char* name;
    std::vector<Cell> fits;
    Cell expected;
};

TEST(PickUpCell, ThePreferredCellWhenItFitsElseTheNearestOfTheFits) {
    // From (5, 4), cell (4, 4) is one step away and (6, 5) is a diagonal, so (4, 4) wins. In the
    // third case all four cells are two steps away and row 3 is the lowest.
    const PickUpCase cases[] = {
        {"fits at the start cell", {{0, 0}, {5, 4}, {9, 9}}, {5, 4}},
        {"one row away beats a diagonal", {{6, 5}, {4, 4}, {0, 0}}, {4, 4}},
        {"of two equally near, the lower row", {{5, 6}, {5, 2}, {7, 4}, {3, 4}}, {3, 4}},
        {"of two equally near in a row, the lower column", {{6, 5}, {6, 3}}, {6, 3}},
        {"far away is still found", {{9, 9}}, {9, 9}},
        {"fits nowhere: the start cell", {}, {5, 4}},
    };
    for (const auto& c : cases) EXPECT_EQ(app::PickUpCell(c.fits, {5, 4}), c.expected) << c.name;
}

// The closing expect fails the setup unless these five drops end in Normal play, which the tests
// below build on.
const char* kTutorialDrops =
    "wait 3\ndrag 1 3 2\nwait 2.5\ndrag 1 6 4\nwait 2.5\ndrag 0 4 0\nwait 2.5\ndrag 2 4 6\nwait 2.5\ndrag 1 3 3\nwait 2.5\n"
    "expect typePlay == Normal\n";

class KeyboardPickUp : public ::testing::Test {
protected:
    void SetUp() override {
        headless::HeadlessRuntime::Options size;
        runtime_ = std::make_unique<headless::HeadlessRuntime>(size);
        app::CliOptions options;
        options.headless = true;
        options.dataDir = dir_.File("data");
        session_ = std::make_unique<app::GameSession>(options);
        apptest::StartAndPlay(*runtime_, *session_, kTutorialDrops);
    }
    void TearDown() override {
        // The session goes before the runtime it was played on, the reverse of the order in SetUp.
        session_.reset();
        runtime_.reset();
    }
    void Play(const std::string& script) { apptest::PlayScript(*runtime_, *session_, script); }

    // The board cell under the held piece's anchor block.
    static bool HeldCell(Cell& cell) {
        engine::Vec3 at;
        if (!play::debug::DraggedAnchorWorld(at)) return false;
        // World y gives the row and x the column. Rounding absorbs a small offset: x 4.02, y 4.97
        // becomes (5, 4).
        cell = {static_cast<int>(std::lround(at.y)), static_cast<int>(std::lround(at.x))};
        return true;
    }
    static bool Covered(Cell cell) {
        const auto rows = play::debug::BoardRows();  // top row first
        // Rows are listed from the top, so with ten rows row 8 is index 10 - 1 - 8 = 1. A row off
        // the board gives an index past the end, and at() throws.
        const size_t r = rows.size() - 1 - static_cast<size_t>(cell.first);
        return rows.at(r).at(static_cast<size_t>(cell.second)) == '1';
    }

    // Declared first, so destroyed last: the session's data folder lies inside it.
    testsupport::TempDir dir_;
    std::unique_ptr<headless::HeadlessRuntime> runtime_;
    std::unique_ptr<app::GameSession> session_;
};

TEST_F(KeyboardPickUp, AfterAKeyedDropTheNextPieceStartsAtTheStartCellNotOnTheDrop) {
    // Two steps down and two left take the first block from (5, 4) to (3, 2), which is board.6
    // counted from the top. Key 2 must then lift the next piece at (5, 4), not at (3, 2).
    Play("board 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 "
         "0000000000\ntray 0 O0 0\ntray 1 O0 0\ntray 2 O1 0\nframes 2\n"
         "key 1\nkey down\nkey down\nkey left\nkey left\nkey enter\nwait 1\n"
         "expect board.6 == \"0010000000\"\nkey 2\n");
    Cell held;
    ASSERT_TRUE(HeldCell(held));
    EXPECT_EQ(held, Cell(5, 4));
    // And it drops there.
    Play("key enter\nwait 1\nexpect board.4 == \"0000100000\"\n");
}

TEST_F(KeyboardPickUp, ACoveredStartCellGivesTheNearestCellWhereThePieceFits) {
    // Rows 3 to 7 full but for their last cell: the 2 x 2 square fits only
    // below them (anchor row 0 or 1) or above them (anchor row 8).
    Play("board 0000000000 0000000000 1111111110 1111111110 1111111110 1111111110 1111111110 0000000000 0000000000 "
         "0000000000\ntray 0 O1 0\ntray 1 O0 0\ntray 2 -\nframes 2\nkey 1\n");
    Cell held;
    ASSERT_TRUE(HeldCell(held));
    EXPECT_FALSE(Covered(held));
    // Read before the drop, since the drop changes the board. Row 8 is 3 rows from the start cell
    // and row 1 is 4, so the piece is held above the full rows.
    const auto fits = play::debug::FitCells(0);
    EXPECT_EQ(held, app::PickUpCell(fits, {5, 4}));
    EXPECT_TRUE(held.first <= 2 || held.first >= 8) << held.first;
    Play("key enter\nwait 1\n");
    int blocks = 0;
    for (const auto& row : play::debug::BoardRows())
        for (char c : row) blocks += c == '1';
    // Column 9 stays empty beside the long rows, so no row completes and none of the 45 blocks is
    // cleared.
    EXPECT_EQ(blocks, 5 * 9 + 4);  // dropped where it was shown: four more blocks
}

}  // namespace
