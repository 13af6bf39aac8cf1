// The board, the tray and the save show the game the board holds: after
// every drop of a game played by drags, each block, slot and the continue
// text agree with the model.
#include "game/rules/game_model.h"
#include "platform/engine/random.h"
#include "play/play_fixture.h"

namespace {

using testsupport::PlayTest;
using SlotState = play::Brava_NextViewerMd::State;

class ModelViewsTest : public PlayTest {
protected:
    const game::GameModel& Model() const { return objs.grid->model; }

    void ExpectViewsShowTheModel(int drop) {
        const game::GameModel& model = Model();
        for (int r = 0; r < objs.grid->numberRow; ++r)
            for (int c = 0; c < objs.grid->numberCol; ++c)
                ASSERT_EQ(objs.grid->At(r, c) != nullptr, model.Board().Get(r, c))
                    << "drop " << drop << " cell (" << r << ", " << c << ")";
        for (int s = 0; s < 3; ++s) {
            const play::Brava_NextViewerMd* view = objs.slots[static_cast<size_t>(s)];
            const auto& piece = model.Slot(s);
            ASSERT_EQ(view->state == SlotState::Null, !piece) << "drop " << drop << " slot " << s;
            if (!piece) continue;
            EXPECT_EQ(view->myType, piece->type) << "drop " << drop << " slot " << s;
            EXPECT_EQ(view->rotateTime, piece->turns) << "drop " << drop << " slot " << s;
            EXPECT_EQ(view->state == SlotState::Show, model.Fits(s)) << "drop " << drop << " slot " << s;
            // The blocks the slot shows are the model's piece, anchor first.
            EXPECT_TRUE(game::Brava_GridController::Cells(view->listBlock) ==
                        model.Library()->Cells(piece->type, piece->turns))
                << "drop " << drop << " slot " << s;
        }
    }
};

TEST_F(ModelViewsTest, BoardTrayAndSaveFollowTheModelThroughAGame) {
    engine::Random::InitState(41);
    BuildNormal();
    objs.tray->GetNewPattems();
    Frames(2);
    ExpectViewsShowTheModel(0);
    int drops = 0;
    for (; drops < 40 && !Model().IsGameOver(); ++drops) {
        int slot = 0;
        while (slot < 3 && !Model().Fits(slot)) ++slot;
        ASSERT_LT(slot, 3);
        const game::Vec2 cell = *Model().FirstAnchor(slot);
        const int before = Model().Drops();
        Drag(slot, cell.R, cell.C);
        ASSERT_EQ(Model().Drops(), before + 1) << "drop " << drops << " was not taken";
        Seconds(0.6);
        ExpectViewsShowTheModel(drops + 1);
        EXPECT_EQ(recorder.score, Model().Score()) << "the header got every point";
    }
    EXPECT_GT(drops, 10);

    // The save is the model's continue text.
    if (!Model().IsEmptyAll()) {
        rt().Background();
        Frames(1);
        EXPECT_EQ(engine::PlayerPrefs::GetString("continuedata"), Model().EncodeContinue());
        rt().Foreground();
        Frames(1);
    }
}

}  // namespace
