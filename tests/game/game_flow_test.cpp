/*
 * Runs the play scene through whole situations: the last fitting drop, a new deal, a restart,
 * automatic play, and saving and resuming a game. A test builds the scene, sets board and tray or
 * writes preferences, acts through drags, the hub or the app going to the background, then lets
 * frames pass before it looks at the result. Game state and play type are static and the saved
 * game lives in PlayerPrefs, so preferences that steer a start are written before SceneStart.
 */
#include "play/auto_play.h"
#include "play/play_fixture.h"
#include "game/rules/gd.h"
#include "game/settings_general.h"
#include "platform/engine/time.h"
#include "support/flow_state.h"

namespace {

using game::Brava_GameState;
using play::Brava_NextViewerMd;
using testsupport::PlayTest;

class GameFlowTest : public PlayTest {};

// Both diagonals empty: every row and column keeps two holes, and the
// only free 2 x 2 squares are none (the diagonals cross in the centre).
std::vector<std::string> DiagonalBoard() {
    std::vector<std::string> rows(10, std::string(10, '1'));
    for (int r = 0; r < 10; ++r) {
        // Board text lists the top row first, so board row r is rows[9 - r]. For r = 0 the two
        // lines open columns 0 and 9 of the bottom row; with ten columns the diagonals never share
        // a cell.
        rows[static_cast<size_t>(9 - r)][static_cast<size_t>(r)] = '0';
        rows[static_cast<size_t>(9 - r)][static_cast<size_t>(9 - r)] = '0';
    }
    return rows;
}

TEST_F(GameFlowTest, LastFittingPieceDroppedEndsTheGameInTheSameFrame) {
    BuildNormal();
    SetBoard(DiagonalBoard());
    SetTray(0, "O0", 0);
    SetTray(1, "Plus", 0);
    SetTray(2, "I2", 0);
    // Both other pieces must already have no place, so that the O0 is the last one that fits.
    ASSERT_EQ(objs.slots[1]->state, Brava_NextViewerMd::State::Hide);
    ASSERT_EQ(objs.slots[2]->state, Brava_NextViewerMd::State::Hide);
    // Filling the corner completes nothing: row 0 keeps its hole at column 9 and column 0 its hole
    // at row 9. No line clears, so no room opens for the two pieces left.
    Drag(0, 0, 0);
    EXPECT_EQ(gameOverCalls, 1);
    EXPECT_EQ(Brava_GameState::state, Brava_GameState::State::Waiting);
    // Only slots whose pieces fit nowhere fade to the dark transparency.
    Seconds(objs.slots[1]->durationLight + 0.1);
    for (auto* b : objs.slots[1]->listBlock) EXPECT_FLOAT_EQ(b->Alpha(), game::Brava_GD::pattemDarkAlpha);
    for (auto* b : objs.slots[2]->listBlock) EXPECT_FLOAT_EQ(b->Alpha(), game::Brava_GD::pattemDarkAlpha);
    // While the state is not Ingame nothing can be picked up.
    rt().PointerDownWorld(objs.slots[1]->transform().position());
    Frames(1);
    EXPECT_FALSE(play::debug::Dragging());
    rt().PointerUpWorld();
    Frames(1);
}

// The O0 is the only piece in the tray, so its drop empties the tray and brings a new deal instead
// of the check that ended the game in the test above.
TEST_F(GameFlowTest, LastDropOfADealDealsAgainAndNeverEndsTheGame) {
    BuildNormal();
    SetBoard(DiagonalBoard());
    SetTray(0, "O0", 0);
    Drag(0, 0, 0);
    EXPECT_EQ(gameOverCalls, 0);
    int fitting = 0;
    for (auto* view : objs.slots) {
        EXPECT_NE(view->state, Brava_NextViewerMd::State::Null);
        // Show marks a piece that has a place on the board, Hide one that has none and Null an
        // empty slot. The new deal may hold hidden pieces, but at least one must be playable.
        fitting += view->state == Brava_NextViewerMd::State::Show ? 1 : 0;
    }
    EXPECT_GE(fitting, 1);
}

TEST_F(GameFlowTest, GreyOutTurnsEveryBoardBlockGrey) {
    BuildNormal();
    SetBoard(DiagonalBoard());
    objs.grid->GrayScaleMap(true);
    Seconds(3.0);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            // At gives null for an empty cell, which skips the 20 diagonal holes.
            if (auto* b = objs.grid->At(r, c)) {
                EXPECT_EQ(b->ID, 10) << r << "," << c;
            }
        }
}

TEST_F(GameFlowTest, NewGameAfterALossEmptiesBoardAndTrayAndDealsAfterADelay) {
    BuildNormal();
    SetBoard(DiagonalBoard());
    SetTray(0, "O0", 0);
    SetTray(1, "Plus", 0);
    testsupport::EnterState(Brava_GameState::State::GameOver);
    objs.hub->NewGame(false);
    // The state is Ingame at once while the tray is still empty; the deal comes within the next
    // 0.1 seconds. The checks up to the wait must therefore stay ahead of it.
    EXPECT_EQ(Brava_GameState::state, Brava_GameState::State::Ingame);
    EXPECT_EQ(Board(), EmptyBoard());
    for (const auto& slot : play::debug::TraySlots()) EXPECT_EQ(slot.state, "Null");
    EXPECT_TRUE(Played(game::TypeAudio::SounReady));
    Seconds(0.1);
    for (const auto& slot : play::debug::TraySlots()) EXPECT_EQ(slot.state, "Show");
    // Every block the factory has created must be accounted for, so a block lost while board and
    // tray are emptied shows up as a difference.
    EXPECT_EQ(AccountedBlocks(), objs.factory->CreatedCount());
}

TEST_F(GameFlowTest, BlockPoolStaysBoundedOverManyAutoplayedGames) {
    play::PlaySceneValues values;
    values.autoplay = true;
    values.autoplayTimeScale = 20;
    engine::PlayerPrefs::SetInt("timeplay", 5);  // not the tutorial
    Build(values);
    // The game-over screen's automatic mode: a loss goes straight to GameOver.
    recorder.onGameOver = [](bool) { testsupport::EnterState(Brava_GameState::State::GameOver); };
    objs.hub->SceneStart();
    int lastGames = 0;
    int createdAfterWarmUp = -1;
    // Ends after 12 restarts or 600 steps, whichever comes first. The block count at the third
    // restart is the baseline for the growth check below, since the first games still fill the
    // pool.
    for (int second = 0; second < 600 && objs.autoPlay->restarts < 12; ++second) {
        Seconds(1.0);
        if (objs.autoPlay->restarts != lastGames) {
            lastGames = objs.autoPlay->restarts;
            if (lastGames == 3) createdAfterWarmUp = objs.factory->CreatedCount();
        }
    }
    ASSERT_GE(objs.autoPlay->restarts, 6) << "the driver should lose and restart games";
    // Stop the driver and let the clear effects in flight finish.
    objs.autoPlay->gameObject()->SetActive(false);
    engine::Time::SetTimeScale(1);
    Seconds(3.0);
    EXPECT_EQ(AccountedBlocks(), objs.factory->CreatedCount());
    // Once warm the pool grows by at most a handful of blocks, never per game.
    EXPECT_LE(objs.factory->CreatedCount() - createdAfterWarmUp, 30);
    EXPECT_LE(objs.factory->CreatedCount(), 260);
    engine::Time::SetTimeScale(1);
}

TEST_F(GameFlowTest, AutoplayPlaysThroughTheTutorialToANormalGame) {
    play::PlaySceneValues values;
    values.autoplay = true;
    values.autoplayTimeScale = 4;
    // No "timeplay" is stored here, so this is a first launch and the scene starts in the
    // tutorial; the tests that set it to 3 or 5 get a normal game.
    Build(values);
    objs.hub->SceneStart();
    ASSERT_EQ(Brava_GameState::typePlay, Brava_GameState::TypePlay::Tutorial);
    for (int i = 0; i < 60 && Brava_GameState::typePlay == Brava_GameState::TypePlay::Tutorial; ++i) Seconds(1.0);
    EXPECT_EQ(Brava_GameState::typePlay, Brava_GameState::TypePlay::Normal);
    EXPECT_EQ(play::debug::TutorialStep(), "Step6");
    // The time scale is static, so a 4 left here would carry over into the next test.
    engine::Time::SetTimeScale(1);
}

class SavedGameTest : public PlayTest {};

TEST_F(SavedGameTest, BackgroundDuringPlayWritesTheContinueText) {
    BuildNormal();
    std::vector<std::string> rows = EmptyBoard();
    rows[9] = "1000000000";  // cell (0, 0)
    rows[8] = "0000000001";  // cell (1, 9)
    SetBoard(rows);
    SetTray(0, "I2", 1);
    SetTray(2, "O1", 3);  // never turned: records 0
    objs.grid->model.SetScore(150);  // the score the game holds, not the header's text
    rt().Background();
    Frames(1);
    std::string expected;
    // Cells are written row by row from the bottom, at index row * 10 + column: (0, 0) is 0 and
    // (1, 9) is 19.
    for (int i = 0; i < 100; ++i) expected += (i == 0 || i == 19) ? "1-" : "0-";
    // After the cells come the score and one field per slot, each led by a plus sign. A piece is
    // its name and turns; the empty middle slot leaves two plus signs side by side.
    expected += "+150+I2-1++O1-0";
    EXPECT_EQ(engine::PlayerPrefs::GetString("continuedata"), expected);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("continue"), 1);
    rt().Foreground();
    Frames(1);
}

TEST_F(SavedGameTest, EmptyTrayWritesNothingAndKeepsTheEarlierText) {
    BuildNormal();
    engine::PlayerPrefs::SetString("continuedata", "earlier");
    // Throws away what building the scene logged, so that only lines from going to the background
    // are searched.
    engine::Log::Drain();
    rt().Background();
    Frames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("continuedata"), "earlier");
    bool logged = false;
    for (const auto& line : engine::Log::Drain()) logged = logged || line.text == "dont save";
    EXPECT_TRUE(logged);
    rt().Foreground();
}

TEST_F(SavedGameTest, ResumedGameRestoresBoardScoreAndTray) {
    // A count above zero keeps the start out of the tutorial; the start itself raises it, hence
    // the 4 at the end.
    engine::PlayerPrefs::SetInt("timeplay", 3);
    engine::PlayerPrefs::SetInt("continue", 1);
    std::string text;
    for (int i = 0; i < 100; ++i) text += (i == 0 || i == 19) ? "1-" : "0-";
    text += "+150+I2-1++O1-0";
    engine::PlayerPrefs::SetString("continuedata", text);
    Build();
    objs.hub->SceneStart();
    Seconds(0.5);
    EXPECT_EQ(Brava_GameState::typePlay, Brava_GameState::TypePlay::Normal);
    EXPECT_NE(objs.grid->At(0, 0), nullptr);
    EXPECT_NE(objs.grid->At(1, 9), nullptr);
    EXPECT_EQ(objs.grid->Mask().Count(), 2);
    EXPECT_EQ(score, 150);
    const auto slots = play::debug::TraySlots();
    EXPECT_EQ(slots[0].type.value_or(""), "I2");
    EXPECT_EQ(slots[0].turns, 1);
    EXPECT_EQ(slots[0].state, "Show");
    EXPECT_EQ(slots[1].state, "Null");
    EXPECT_EQ(slots[2].type.value_or(""), "O1");
    // Resuming uses the saved game up: flag and text are both cleared, so another start would not
    // bring the same game back.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("continue"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString("continuedata"), "");
    // The sound belongs to a fresh deal, and a resumed tray is restored rather than dealt.
    EXPECT_FALSE(Played(game::TypeAudio::SounReady));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("timeplay"), 4);
}

TEST_F(SavedGameTest, TutorialBoardSavedInTheBackgroundIsResumedByTheNextNormalStart) {
    Build();
    objs.hub->SceneStart();  // first launch: the tutorial
    Frames(1);
    ASSERT_EQ(Brava_GameState::typePlay, Brava_GameState::TypePlay::Tutorial);
    const std::vector<std::string> board = Board();
    rt().Background();
    Frames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("continue"), 1);

    // The next launch in the same store.
    engine::GameObject::Destroy(objs.root);
    Frames(1);
    // The play type is static and still says Tutorial after the old scene is gone, so it is set by
    // hand to what the next launch should start from.
    testsupport::EnterTypePlay(Brava_GameState::TypePlay::Normal);
    Build();
    objs.hub->SceneStart();
    Frames(1);
    EXPECT_EQ(Brava_GameState::typePlay, Brava_GameState::TypePlay::Normal);
    EXPECT_EQ(Board(), board);
    const auto slots = play::debug::TraySlots();
    EXPECT_EQ(slots[1].type.value_or(""), "I1");
    EXPECT_EQ(slots[0].state, "Null");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("continue"), 0);
}

TEST_F(SavedGameTest, RestartFromPauseForgetsTheSavedGame) {
    BuildNormal();
    SetTray(0, "O0", 0);
    rt().Background();
    Frames(1);
    rt().Foreground();
    Frames(1);
    // Coming back to the foreground leaves the saved game in place; it is the restart below that
    // must drop it.
    ASSERT_EQ(engine::PlayerPrefs::GetInt("continue"), 1);
    testsupport::EnterState(Brava_GameState::State::Pause);
    objs.hub->NewGame(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("continue"), 0);
    EXPECT_EQ(Brava_GameState::state, Brava_GameState::State::Ingame);
    Seconds(0.1);
    for (const auto& slot : play::debug::TraySlots()) EXPECT_NE(slot.state, "Null");
}

struct BadTextCase {
    const char* name;
    std::string text;
};

class BadContinueTextTest : public PlayTest, public ::testing::WithParamInterface<BadTextCase> {};

// A text that cannot be read is dropped whole: no part of its board, score or tray survives, and
// flag and text are cleared so that the next start does not meet it again.
TEST_P(BadContinueTextTest, DiscardedWithOneLogLineAndAFreshGame) {
    engine::PlayerPrefs::SetInt("timeplay", 3);
    engine::PlayerPrefs::SetInt("continue", 1);
    engine::PlayerPrefs::SetString("continuedata", GetParam().text);
    Build();
    engine::Log::Drain();
    objs.hub->SceneStart();
    Seconds(0.2);
    EXPECT_EQ(Board(), EmptyBoard());
    EXPECT_EQ(score, 0);
    for (const auto& slot : play::debug::TraySlots()) EXPECT_EQ(slot.state, "Show");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("continue"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString("continuedata"), "");
    int lines = 0;
    for (const auto& line : engine::Log::Drain()) lines += line.text.find("saved game discarded") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Text for n filled cells, so Marks(100) is a complete board and Marks(99) is one cell short.
std::string Marks(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "1-";
    return s;
}

// A shape name no shape has resumes as O0, the name lookup's fallback; a
// score or turns that are no number read as 0: board and tray come back.
TEST_F(PlayTest, ASavedGameWithAnUnknownShapeResumesWithO0InItsSlot) {
    engine::PlayerPrefs::SetInt("timeplay", 3);
    engine::PlayerPrefs::SetInt("continue", 1);
    // Ten marks fill board row 0, the last line of the board text. The full row comes back as it
    // was saved; resuming does not clear it.
    std::string board = Marks(10);
    for (int i = 10; i < 100; ++i) board += "0-";
    // The fields are a score that is no number, an unknown name with 2 turns, a known name with
    // unreadable turns, and a valid piece. The 2 turns are not kept: slot 0 comes back as O0 with
    // 0.
    engine::PlayerPrefs::SetString("continuedata", board + "+ten+Q9-2+I2-x+O1-0");
    Build();
    objs.hub->SceneStart();
    Seconds(0.2);
    EXPECT_EQ(Board().back(), "1111111111");
    EXPECT_EQ(score, 0);
    const auto slots = play::debug::TraySlots();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].type, "O0");
    EXPECT_EQ(slots[0].turns, 0);
    EXPECT_EQ(slots[1].type, "I2");
    EXPECT_EQ(slots[1].turns, 0);
    EXPECT_EQ(slots[2].type, "O1");
}

// A readable text has five fields: cells, score and three slots. NoPieceLeft has all five but
// three empty slots, while TooFewFields stops after the score. The case names become test names,
// where gtest allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContinueTextTest,
    ::testing::Values(BadTextCase{"WrongLength", Marks(99) + "+10+O0-0++"},
                      BadTextCase{"NotADigitInTheBoard", "x-" + Marks(99) + "+10+O0-0++"},
                      BadTextCase{"NoPieceLeft", Marks(100) + "+10+++"},
                      BadTextCase{"TooFewFields", Marks(100) + "+10"},
                      BadTextCase{"Garbage", "not a saved game"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
