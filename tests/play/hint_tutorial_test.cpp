#include <set>

#include "play/play_fixture.h"

namespace {

using game::Brava_GameState;
using play::Brava_NextViewerMd;
using play::Brava_TutorialController;
using testsupport::PlayTest;

// Every cell filled except the given ones (rows top first in the picture,
// cells as (row, col) with row 0 at the bottom).
std::vector<std::string> FullExcept(std::initializer_list<std::pair<int, int>> holes) {
    std::vector<std::string> rows(10, std::string(10, '1'));
    for (auto [r, c] : holes) rows[static_cast<size_t>(9 - r)][static_cast<size_t>(c)] = '0';
    return rows;
}

class HintTest : public PlayTest {};

// Every row and column keeps a hole, so nothing is full. The 2 x 2 hole at
// (0, 0) is the only place for a square; (0, 5) is a spare hole that
// completes nothing.
std::vector<std::string> HintBoard(bool straightFourHole) {
    std::vector<std::string> rows = FullExcept({{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 5}, {5, 5}, {2, 2}, {4, 3},
                                                {6, 4}, {3, 6}, {5, 8}, {7, 6}, {8, 2}, {9, 7}, {9, 9}});
    // Row 9, columns 6..9 empty: the only place for a straight 4.
    if (straightFourHole) rows[0] = "1111110000";
    return rows;
}

TEST_F(HintTest, OnlyRemainingMoveIsShownAfterTheNextRelease) {
    BuildNormal();
    SetBoard(HintBoard(false));
    SetTray(0, "O1", 0);
    SetTray(1, "I2", 0);
    SetTray(2, "O0", 0);
    ASSERT_EQ(objs.slots[1]->state, Brava_NextViewerMd::State::Hide);
    Drag(2, 0, 5);
    ASSERT_EQ(objs.slots[2]->state, Brava_NextViewerMd::State::Null);
    const auto cells = play::debug::HintCells();
    ASSERT_EQ(cells.size(), 4u);
    std::set<std::pair<int, int>> got(cells.begin(), cells.end());
    EXPECT_EQ(got, (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(gameOverCalls, 0);

    // Picking any piece up in a normal game removes the ghost.
    rt().PointerDownWorld(objs.slots[0]->transform().position());
    Frames(1);
    EXPECT_TRUE(play::debug::HintCells().empty());
    rt().PointerUpWorld();
    Frames(1);
}

TEST_F(HintTest, TwoPiecesThatEachFitOnceShowNoGhost) {
    BuildNormal();
    SetBoard(HintBoard(true));
    SetTray(0, "O1", 0);  // only at (0, 0)
    SetTray(1, "I2", 0);  // only at (9, 6)
    SetTray(2, "O0", 0);
    ASSERT_FALSE(objs.slots[0]->ValidMoreThanOne());
    ASSERT_FALSE(objs.slots[1]->ValidMoreThanOne());
    ASSERT_TRUE(objs.slots[1]->FitsAnywhere());
    Drag(2, 0, 5);
    EXPECT_TRUE(play::debug::HintCells().empty());
}

TEST_F(HintTest, SinglePieceBesideAnotherFittingPieceShowsNothing) {
    BuildNormal();
    SetBoard(HintBoard(false));
    SetTray(0, "O1", 0);
    SetTray(1, "O0", 0);
    SetTray(2, "O0", 0);
    Drag(2, 0, 5);
    EXPECT_TRUE(play::debug::HintCells().empty());
}

class TutorialTest : public PlayTest {
protected:
    void StartFirstLaunch() {
        Build();
        objs.hub->SceneStart();
        Frames(1);
    }
};

TEST_F(TutorialTest, FirstLaunchRunsTutorialWithoutDealing) {
    StartFirstLaunch();
    EXPECT_EQ(Brava_GameState::typePlay, Brava_GameState::TypePlay::Tutorial);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("timeplay"), 1);
    EXPECT_EQ(play::debug::TutorialStep(), "Step1");
    const auto slots = play::debug::TraySlots();
    EXPECT_EQ(slots[0].state, "Null");
    EXPECT_EQ(slots[1].type.value_or(""), "I1");
    EXPECT_EQ(slots[2].state, "Null");
    EXPECT_TRUE(objs.tutorial->finger->activeSelf());
    // Columns 2, 3 and 4 except row 3.
    const auto board = Board();
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(board[static_cast<size_t>(9 - r)], r == 3 ? "0000000000" : "0011100000") << r;
    EXPECT_EQ(play::debug::HintCells().size(), 3u);
}

TEST_F(TutorialTest, WrongCellFliesBackEvenWhereThePieceFitsAndRestartsTheFinger) {
    StartFirstLaunch();
    rt().PointerDownWorld(objs.slots[1]->transform().position());
    Frames(1);
    EXPECT_FALSE(objs.tutorial->finger->activeSelf());  // picking up stops the finger
    EXPECT_EQ(play::debug::HintCells().size(), 3u);    // the ghost stays while dragging
    rt().PointerUpWorld();
    Frames(1);
    Seconds(0.3);
    // Row 3, columns 5..7 is free and the piece would fit there.
    Drag(1, 3, 5);
    EXPECT_EQ(Board()[6], "0000000000");
    EXPECT_EQ(play::debug::TutorialStep(), "Step1");
    EXPECT_TRUE(objs.tutorial->finger->activeSelf());
}

TEST_F(TutorialTest, FiveMapsLeadToAnEmptyBoardAndTheFirstNormalDeal) {
    engine::PlayerPrefs::SetInt("best", 500);
    StartFirstLaunch();
    struct Step {
        int slot, row, col;
        const char* after;
    };
    const Step steps[] = {{1, 3, 2, "Step2"}, {1, 6, 4, "Step3"}, {0, 4, 0, "Step4"}, {2, 4, 6, "Step5"},
                          {1, 3, 3, "Step6"}};
    int map = 1;
    for (const Step& s : steps) {
        Drag(s.slot, s.row, s.col);
        EXPECT_EQ(play::debug::TutorialStep(), s.after) << "map " << map;
        EXPECT_TRUE(play::debug::HintCells().empty()) << "map " << map;
        Seconds(1.6);  // the next map opens after its wait
        ++map;
    }
    EXPECT_EQ(Board(), EmptyBoard());
    EXPECT_EQ(Brava_GameState::typePlay, Brava_GameState::TypePlay::Normal);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("best"), 0);
    for (const auto& slot : play::debug::TraySlots()) EXPECT_NE(slot.state, "Null");
    EXPECT_FALSE(objs.tutorial->finger->activeSelf());
    // Map 2 cleared four rows at once: a special clear.
    EXPECT_TRUE(Played(game::TypeAudio::SounCollect2));
}

using TutorialDeathTest = TutorialTest;

// A tutorial built without its finger used to skip every finger step and
// run on with the player shown nothing; now it stops and says why.
TEST_F(TutorialDeathTest, AFingerLeftUnsetStopsWithWhatWasForgotten) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Build();
    objs.tutorial->finger = nullptr;
    EXPECT_DEATH(objs.hub->SceneStart(), "Brava_TutorialController needs its finger set by the scene builder");
}

}  // namespace
