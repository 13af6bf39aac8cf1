#include <set>

#include "play/play_fixture.h"
#include "support/flow_state.h"

namespace {

using game::Brava_SoundListener;
using play::Brava_NextViewerMd;
using testsupport::PlayTest;

class DragDropTest : public PlayTest {};

// Row 0 and column 0 full except their crossing (0, 0).
std::vector<std::string> CrossBoard() {
    std::vector<std::string> rows(10, "1000000000");
    rows[9] = "0111111111";  // row 0 is the last string (top row first)
    return rows;
}

TEST_F(DragDropTest, DropCompletingRowAndColumnClearsBothAndScoresTwoLines) {
    BuildNormal();
    SetBoard(CrossBoard());
    SetTray(0, "O0", 0);
    SetTray(1, "O1", 0);
    const int before = objs.factory->CreatedCount();

    // The preview highlights both lines before the release.
    engine::Vec3 anchor;
    ASSERT_TRUE(play::debug::SlotAnchorWorld(0, anchor));
    rt().PointerDownWorld(objs.slots[0]->transform().position());
    Frames(1);
    Seconds(objs.planeView->duration + 0.05);
    const engine::Vec2 local = objs.planeView->listBlockLocalPos.front();
    rt().PointerMoveWorld({0 - local.x, 0 - local.y - objs.planeView->distanceTouch, 0});
    Frames(1);
    EXPECT_TRUE(objs.planeView->groundAcepted);
    EXPECT_EQ(objs.grid->listFill.size(), 18u);  // 9 + 9 board blocks
    EXPECT_EQ(objs.grid->At(5, 0)->ID, 0);
    EXPECT_EQ(objs.grid->At(0, 5)->ID, 0);
    EXPECT_EQ(objs.planeView->listBlock.front()->ID, 0);
    rt().PointerUpWorld();
    Frames(1);

    // The model is updated at release: both lines are gone at once.
    EXPECT_EQ(Board(), EmptyBoard());
    EXPECT_EQ(score, objs.grid->model.Rules().scoreLine[1] + 1);
    EXPECT_TRUE(Played(game::TypeAudio::SounCollect1));
    EXPECT_FALSE(Played(game::TypeAudio::SounCollect2));
    EXPECT_FALSE(Played(game::TypeAudio::SoundStop));
    EXPECT_EQ(objs.slots[0]->state, Brava_NextViewerMd::State::Null);
    EXPECT_EQ(objs.planeView->state, play::Brava_PlaneViewCtr::State::Free);

    // Once the clear effects have run, every removed block is back in the
    // pool exactly once (the crossing block is not given back twice).
    Seconds(2.0);
    std::set<game::Brava_CubeModelUnit*> unique(objs.factory->listCube.begin(), objs.factory->listCube.end());
    EXPECT_EQ(unique.size(), objs.factory->listCube.size());
    EXPECT_EQ(AccountedBlocks(), objs.factory->CreatedCount());
    EXPECT_LE(objs.factory->CreatedCount(), before + 2);
}

TEST_F(DragDropTest, FloatingScoreStartsAtTheMeanOfTheClearedNewBlocks) {
    BuildNormal();
    SetBoard(CrossBoard());
    SetTray(0, "O0", 0);
    float x = -1, y = -1;
    int shown = 0, lines = 0;
    recorder.onClearScore = [&](float sx, float sy, int s, int n) {
        x = sx;
        y = sy;
        shown = s;
        lines = n;
    };
    Drag(0, 0, 0);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_EQ(shown, objs.grid->model.Rules().scoreLine[1]);
    EXPECT_EQ(lines, 2);
}

TEST_F(DragDropTest, ThreeLineClearIsSpecial) {
    BuildNormal();
    // Rows 0, 1, 2 full except column 0; an upright straight 3 completes
    // the three rows.
    std::vector<std::string> rows(10, "0000000000");
    rows[7] = rows[8] = rows[9] = "0111111111";
    SetBoard(rows);
    SetTray(0, "I1", 1);  // upright, anchor at the top
    Drag(0, 2, 0);
    EXPECT_EQ(Board(), EmptyBoard());
    EXPECT_TRUE(Played(game::TypeAudio::SounCollect2));
    EXPECT_FALSE(Played(game::TypeAudio::SounCollect1));
    EXPECT_EQ(score, objs.grid->model.Rules().scoreLine[2] + 3);
}

struct FailedDropCase {
    const char* name;
    int row, col;
    bool waitPickUp;
};

class FailedDropTest : public PlayTest, public ::testing::WithParamInterface<FailedDropCase> {};

TEST_P(FailedDropTest, PieceFliesBackAndBoardIsUnchanged) {
    const FailedDropCase& c = GetParam();
    BuildNormal();
    std::vector<std::string> rows = EmptyBoard();
    rows[9] = "1111000000";  // row 0: columns 0..3 hold blocks
    SetBoard(rows);
    SetTray(0, "I2", 0);  // straight 4
    const std::vector<std::string> before = Board();
    const std::vector<engine::Vec2> rest = objs.slots[0]->listBlockPos;

    Drag(0, c.row, c.col, c.waitPickUp);
    EXPECT_EQ(Board(), before);
    EXPECT_TRUE(Played(game::TypeAudio::SoundPutFall));
    EXPECT_EQ(score, 0);
    EXPECT_EQ(objs.planeView->state, play::Brava_PlaneViewCtr::State::Free);
    EXPECT_EQ(objs.slots[0]->state, Brava_NextViewerMd::State::Show);

    // After the flight back the slot shows its own piece again and the
    // copies are back in the pool.
    Seconds(objs.planeView->duration);
    EXPECT_TRUE(objs.planeView->listBlock.empty());
    ASSERT_EQ(objs.slots[0]->listBlock.size(), rest.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        const engine::Vec3 p = objs.slots[0]->listBlock[i]->transform().position();
        EXPECT_FLOAT_EQ(p.x, rest[i].x);
        EXPECT_FLOAT_EQ(p.y, rest[i].y);
    }
    EXPECT_EQ(AccountedBlocks(), objs.factory->CreatedCount());
    EXPECT_EQ(objs.grid->listFill.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedDropTest,
    ::testing::Values(FailedDropCase{"OnOccupiedCells", 0, 2, true},
                      FailedDropCase{"PartlyOffTheBoard", 5, 8, true},
                      FailedDropCase{"QuickTapOverValidCell", 5, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragDropTest, DropThatClearsNothingPlaysStopSoundAndScoresBlocks) {
    BuildNormal();
    SetTray(0, "O1", 0);
    SetTray(1, "O0", 0);
    Drag(0, 4, 4);
    EXPECT_EQ(score, 4);
    EXPECT_TRUE(Played(game::TypeAudio::SoundStop));
    EXPECT_NE(objs.grid->At(4, 4), nullptr);
    EXPECT_NE(objs.grid->At(5, 5), nullptr);
    // The new blocks land exactly on their cells.
    Seconds(0.5);
    const engine::Vec3 p = objs.grid->At(5, 5)->transform().position();
    EXPECT_FLOAT_EQ(p.x, 5.0f);
    EXPECT_FLOAT_EQ(p.y, 5.0f);
}

TEST_F(DragDropTest, PreviewIsRebuiltOnlyWhenTheSnappedCellChanges) {
    BuildNormal();
    SetBoard(CrossBoard());
    SetTray(0, "O0", 0);
    rt().PointerDownWorld(objs.slots[0]->transform().position());
    Frames(1);
    Seconds(objs.planeView->duration + 0.05);
    const engine::Vec2 local = objs.planeView->listBlockLocalPos.front();
    const float dy = objs.planeView->distanceTouch;
    rt().PointerMoveWorld({0 - local.x, 0 - local.y - dy, 0});
    Frames(1);
    EXPECT_EQ(objs.grid->listFill.size(), 18u);
    // A small move inside the same cell keeps the preview as it is: a mark
    // put on one highlighted block survives (a rebuild would repaint it).
    objs.grid->At(5, 0)->ID = 7;
    rt().PointerMoveWorld({0.2f - local.x, 0.1f - local.y - dy, 0});
    Frames(1);
    EXPECT_EQ(objs.grid->listFill.size(), 18u);
    EXPECT_EQ(objs.grid->At(5, 0)->ID, 7);
    // Another valid cell that completes the same lines rebuilds it.
    objs.grid->At(5, 0)->ID = 0;
    // A cell that completes nothing restores every highlighted block.
    rt().PointerMoveWorld({5 - local.x, 5 - local.y - dy, 0});
    Frames(1);
    EXPECT_TRUE(objs.grid->listFill.empty());
    // Halves round to the even cell: x = 5.5 snaps to column 6, x = 4.5 to 4.
    rt().PointerMoveWorld({5.5f - local.x, 5 - local.y - dy, 0});
    Frames(1);
    EXPECT_EQ(objs.planeView->cellAcepted.C, 6);
    rt().PointerMoveWorld({4.5f - local.x, 5 - local.y - dy, 0});
    Frames(1);
    EXPECT_EQ(objs.planeView->cellAcepted.C, 4);
    EXPECT_TRUE(objs.grid->listFill.empty());
    EXPECT_EQ(objs.grid->At(5, 0)->ID, 1);
    EXPECT_EQ(objs.planeView->listBlock.front()->ID, 1);
    rt().PointerUpWorld();
    Frames(1);
}

TEST_F(DragDropTest, GrowInInterruptedByATouchSnapsToFullSizeAndPicksUp) {
    BuildNormal();
    SetTray(0, "O1", 0);
    ASSERT_TRUE(objs.slots[0]->isScaling);
    rt().PointerDownWorld(objs.slots[0]->transform().position());
    Frames(1);
    EXPECT_FALSE(objs.slots[0]->isScaling);
    EXPECT_TRUE(play::debug::Dragging());
    // The copies were made from the full-size resting piece: one cell apart.
    const auto& local = objs.planeView->listBlockLocalPos;
    ASSERT_EQ(local.size(), 4u);
    EXPECT_NEAR(local[1].x - local[0].x, 1.0f, 1e-4f);
    rt().PointerUpWorld();
    Frames(1);
}

TEST_F(DragDropTest, PickingUpDuringAFlightBackEndsItAtOnce) {
    BuildNormal();
    SetTray(0, "O1", 0);
    SetTray(1, "O0", 0);
    Drag(0, 9, 9);  // partly off the board: flies back
    ASSERT_TRUE(objs.planeView->IsReturning());
    rt().PointerDownWorld(objs.slots[1]->transform().position());
    Frames(1);
    EXPECT_FALSE(objs.planeView->IsReturning());
    ASSERT_EQ(objs.planeView->listBlock.size(), 1u);
    // Slot 0 shows its own piece again at its resting place.
    const engine::Vec3 p = objs.slots[0]->listBlock[0]->transform().position();
    EXPECT_FLOAT_EQ(p.x, objs.slots[0]->listBlockPos[0].x);
    rt().PointerUpWorld();
    Seconds(0.5);
    EXPECT_EQ(AccountedBlocks(), objs.factory->CreatedCount());
}

TEST_F(DragDropTest, PatternTableLivesAsLongAsTheSceneNotTheBuildResult) {
    Build();
    std::weak_ptr<const game::PieceLibrary> table = objs.library;
    objs.library.reset();
    ASSERT_FALSE(table.expired());
    objs.hub->Preload();
    objs.tray->GetNewPattems();
    for (const auto& slot : play::debug::TraySlots()) EXPECT_NE(slot.state, "Null");
}

}  // namespace

namespace {

using testsupport::PlayTest;

class BoardEffectsTest : public PlayTest {};

TEST_F(BoardEffectsTest, ReleaseWhilePausedFliesBack) {
    BuildNormal();
    SetTray(0, "O0", 0);
    rt().PointerDownWorld(objs.slots[0]->transform().position());
    Frames(1);
    Seconds(objs.planeView->duration + 0.05);
    const engine::Vec2 local = objs.planeView->listBlockLocalPos.front();
    rt().PointerMoveWorld({4 - local.x, 4 - local.y - objs.planeView->distanceTouch, 0});
    Frames(1);
    ASSERT_TRUE(objs.planeView->groundAcepted);
    testsupport::EnterState(game::Brava_GameState::State::Pause);
    rt().PointerUpWorld();
    Frames(1);
    EXPECT_EQ(objs.grid->At(4, 4), nullptr);
    EXPECT_EQ(objs.slots[0]->state, play::Brava_NextViewerMd::State::Show);
}

TEST_F(BoardEffectsTest, ThinningRemovesSeventyPercentWithoutScoreOrSound) {
    BuildNormal();
    std::vector<std::string> rows(10, "1010101010");  // 50 blocks, no full line
    SetBoard(rows);
    objs.grid->DeleteSomeBlock();
    EXPECT_EQ(objs.grid->Mask().Count(), 50 - 35);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(score, 0);
    Seconds(2.0);
    EXPECT_EQ(AccountedBlocks(), objs.factory->CreatedCount());
}

TEST_F(BoardEffectsTest, GreyOutAndBackRestoreTheNormalPicture) {
    BuildNormal();
    std::vector<std::string> rows(10, "1100000000");
    SetBoard(rows);
    objs.grid->GrayScaleMap(true);
    Seconds(1.5);
    int grey = 0;
    for (int r = 0; r < 10; ++r) grey += objs.grid->At(r, 0)->ID == 10 ? 1 : 0;
    EXPECT_EQ(grey, 10);
    objs.grid->GrayScaleMap(false);
    Seconds(1.0);
    for (int r = 0; r < 10; ++r) EXPECT_EQ(objs.grid->At(r, 1)->ID, 1);
}

TEST_F(BoardEffectsTest, FingerPressesAtTheSlotAndReachesTheTarget) {
    Build();
    objs.hub->SceneStart();  // first launch: map 1
    play::Brava_TutorialController& t = *objs.tutorial;
    const engine::Vec3 slot = objs.slots[1]->transform().position();
    // Standing on the slot, pressed, once the short move, a wait and the press are over.
    Seconds(t.durationMoveShort + 0.1 + t.durationScale + 0.05);
    engine::Vec3 p = t.finger->transform().position();
    EXPECT_NEAR(p.x, slot.x, 1e-3);
    EXPECT_NEAR(p.y, slot.y, 1e-3);
    EXPECT_NEAR(t.finger->transform().localScale().x, t.smallScale.x, 1e-3);
    // Then on the map's finger target (3, 3) after the move up.
    Seconds(t.durationMoveUp + 0.1);
    p = t.finger->transform().position();
    EXPECT_NEAR(p.x, 3.0f, 1e-3);
    EXPECT_NEAR(p.y, 3.0f, 1e-3);
}

}  // namespace

namespace {

struct ClearTimingCase {
    const char* name;
    int64_t numberLineSpecial;
    int startedAfter1_15s;  // blocks of the cleared row whose effect has begun
    game::TypeAudio sound;
};

class ClearTimingTest : public testsupport::PlayTest, public ::testing::WithParamInterface<ClearTimingCase> {};

TEST_P(ClearTimingTest, SpecialClearWaitsLongerPerBlock) {
    const ClearTimingCase& c = GetParam();
    game::FireBaseController2::number_line_special_value = c.numberLineSpecial;
    play::PlaySceneValues values;
    values.waitDelete = 0.1f;
    values.waitPerUnit = 0.3f;
    BuildNormal(values);
    objs.hub->HandRules();  // as at the start of a game
    std::vector<std::string> rows = EmptyBoard();
    rows[9] = "0111111111";
    SetBoard(rows);
    std::vector<game::Brava_CubeModelUnit*> row;
    for (int col = 1; col < 10; ++col) row.push_back(objs.grid->At(0, col));
    SetTray(0, "O0", 0);
    SetTray(1, "O1", 0);
    Drag(0, 0, 0);
    EXPECT_TRUE(Played(c.sound));
    // Normal: the k-th block starts at 0.1 + 0.3 k; special: 0.1 + 0.375 k.
    Seconds(1.15 - 1.0 / 60);
    int started = 0;
    for (auto* b : row) started += b->render->sortingOrder == game::Brava_CubeModelUnit::kEffectLayer ? 1 : 0;
    // The placed block at (0, 0) is the first of the row's list.
    EXPECT_EQ(started + 1, c.startedAfter1_15s);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClearTimingTest,
                         ::testing::Values(ClearTimingCase{"Normal", 3, 3, game::TypeAudio::SounCollect1},
                                           ClearTimingCase{"Special", 1, 2, game::TypeAudio::SounCollect2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class RemovalRecordTest : public testsupport::PlayTest {};

TEST_F(RemovalRecordTest, HoldsOnlyTheLastClearInTheOrderItsBlocksBeganToVanish) {
    play::PlaySceneValues values;
    values.waitPerUnit = 0.3f;  // the first clear is still running when the second one starts
    BuildNormal(values);
    std::vector<std::string> rows(10, "0000000000");
    rows[0] = "0111111111";  // row 9
    rows[9] = "0111111111";  // row 0
    SetBoard(rows);
    SetTray(0, "O0", 0);
    SetTray(1, "O0", 0);
    SetTray(2, "O1", 0);
    EXPECT_EQ(objs.grid->lastRemoval().startFrame, -1);
    Drag(0, 0, 0);
    Seconds(0.5);
    Drag(1, 9, 0);
    const int64_t second = objs.grid->lastRemoval().startFrame;
    EXPECT_GT(second, 0);
    Seconds(4);
    const game::RemovalRecord& rec = objs.grid->lastRemoval();
    EXPECT_EQ(rec.startFrame, second);
    EXPECT_FALSE(rec.special);
    ASSERT_EQ(rec.steps.size(), 10u);
    for (size_t i = 0; i < rec.steps.size(); ++i) {
        EXPECT_EQ(rec.steps[i].row, 9) << i;
        EXPECT_EQ(rec.steps[i].col, static_cast<int>(i));
        if (i > 0) {
            EXPECT_GT(rec.steps[i].frame, rec.steps[i - 1].frame) << i;
        }
    }
}

}  // namespace

namespace {

class HeldViewTest : public PlayTest {
protected:
    // Picks slot 0 up, aims its anchor at (row, col) and lets go; the phases
    // the developer view gave, each once, in order.
    std::vector<std::string> DropAt(int row, int col) {
        std::vector<std::string> phases;
        auto note = [&] {
            const auto held = play::debug::Held();
            const std::string phase = held ? held->phase : "none";
            if (phases.empty() || phases.back() != phase) phases.push_back(phase);
        };
        rt().PointerDownWorld(objs.slots[0]->transform().position());
        Frames(1);
        note();
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            note();
        }
        const engine::Vec2 local = objs.planeView->listBlockLocalPos.front();
        rt().PointerMoveWorld({col - local.x, row - local.y - objs.planeView->distanceTouch, 0});
        Frames(1);
        rt().PointerUpWorld();
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            note();
        }
        return phases;
    }
};

TEST_F(HeldViewTest, PieceIsHeldFromItsPickUpToTheEndOfItsLandingOrFlight) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        int row, col;
        std::vector<std::string> phases;
    };
    std::vector<std::string> fullRowBut0(10, "0000000000");
    fullRowBut0[9] = "0111111111";
    std::vector<std::string> occupied(10, "0000000000");
    occupied[4] = "0000010000";  // row 5, col 5
    const Case cases[] = {
        {"lands on free cells", std::vector<std::string>(10, "0000000000"), 5, 5, {"pickup", "drag", "land", "none"}},
        // A cleared anchor block leaves the board at once: no landing to follow.
        {"clears the row it completes", fullRowBut0, 0, 0, {"pickup", "drag", "none"}},
        {"flies back from a full cell", occupied, 5, 5, {"pickup", "drag", "return", "none"}},
    };
    for (const Case& c : cases) {
        BuildNormal();
        SetBoard(c.board);
        SetTray(0, "O0", 0);
        SetTray(1, "O1", 0);
        EXPECT_EQ(DropAt(c.row, c.col), c.phases) << c.name;
    }
}

}  // namespace
