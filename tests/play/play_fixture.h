/*
 * Lets play tests run without the real screens: one recorder takes the sound, score, clear and
 * game-over calls, and one fixture resets shared state, builds the play objects and steers them.
 * The game state, preferences, tap targets and listener table are static, so they are set again
 * before each test. A test calls Build or BuildNormal first, because the drag and block-count
 * helpers read through objs. Moves are made with pointer events that the engine handles frame by
 * frame.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/cube_model_unit.h"
#include "game/game_listeners.h"
#include "game/game_state.h"
#include "game/grid_controller.h"
#include "game/main_game_controller.h"
#include "game/pattern_factory.h"
#include "game/rules/fire_base_controller2.h"
#include "game/rules/piece_library.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/render.h"
#include "platform/engine/tap_targets.h"
#include "play/hint_controller.h"
#include "play/next_viewer_ctr.h"
#include "play/next_viewer_md.h"
#include "play/plane_view_ctr.h"
#include "play/play_debug.h"
#include "play/play_scene_builder.h"
#include "play/tutorial_controller.h"
#include "support/flow_state.h"
#include "support/headless_fixture.h"

namespace testsupport {

// Stands in for the screens: records sounds, keeps the score, counts the
// game-over calls; a test may replace a reaction.
class RecordingListeners final : public game::Brava_SoundListener,
                                 public game::Brava_ScoreListener,
                                 public game::Brava_ClearListener,
                                 public game::Brava_GameOverListener {
public:
    void PlaySound(game::TypeAudio sound) override { sounds.push_back(sound); }
    // Adds to the score, whereas OnScoreContinued replaces it: 10 points and then 5 give 15, and
    // continuing with 40 after that gives 40.
    void OnPoints(int points) override { score += points; }
    void OnScoreContinued(int s) override { score = s; }
    void OnClearScore(float x, float y, int s, int numberLine) override {
        if (onClearScore) onClearScore(x, y, s, numberLine);
    }
    // The call is counted either way. Without a hook the state moves to Waiting; a hook replaces
    // that move, so a test that sets one must change the state itself if it needs the change.
    void OnGameOver(bool isGray) override {
        ++gameOverCalls;
        if (onGameOver) {
            onGameOver(isGray);
        } else {
            testsupport::EnterState(game::Brava_GameState::State::Waiting);
        }
    }

    std::vector<game::TypeAudio> sounds;
    int score = 0;
    int gameOverCalls = 0;
    std::function<void(float, float, int, int)> onClearScore;
    std::function<void(bool)> onGameOver;
};

// The play side of the main scene on a headless engine, with the screens
// replaced by recorders.
class PlayTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Stored values are wiped before anything is built, so a test does not start with values
        // saved by an earlier one.
        engine::PlayerPrefs::SetBackend(nullptr);
        engine::PlayerPrefs::DeleteAll();
        engine::TapTargets::Clear();
        engine::Log::Drain();
        game::FireBaseController2::ResetToInitialValues();
        testsupport::EnterState(game::Brava_GameState::State::Ingame);
        testsupport::EnterTypePlay(game::Brava_GameState::TypePlay::Normal);
        game::Brava_MainGameController::timePlayRun = 0;
        game::Brava_GameListeners::Wire({&recorder, &recorder, &recorder, &recorder, nullptr, nullptr});

        cameraObj = Obj("Camera");
        // Drag puts column c at x = c, so 4.5 is the middle of ten columns numbered 0 to 9.
        cameraObj->transform().SetPosition({4.5f, 3.0f, 0});
        auto* cam = cameraObj->AddComponent<engine::Camera>();
        cam->orthographicSize = 9;
    }
    void TearDown() override {
        // The table holds pointers into this test object, so it is emptied before the object goes
        // away.
        game::Brava_GameListeners::Clear();
        HeadlessTest::TearDown();
    }

    // Builds the play objects; the start-up order is left to the test.
    void Build(play::PlaySceneValues values = {}) {
        std::string error;
        ASSERT_TRUE(play::BuildPlayObjects(nullptr, values, objs, error)) << error;
    }
    // Builds and prepares a normal game with an empty board and tray.
    void BuildNormal(play::PlaySceneValues values = {}) {
        Build(values);
        testsupport::EnterTypePlay(game::Brava_GameState::TypePlay::Normal);
        objs.hub->Preload();
    }

    void SetBoard(const std::vector<std::string>& rowsTopFirst) {
        std::string error;
        ASSERT_TRUE(play::debug::SetBoard(rowsTopFirst, error)) << error;
    }
    void SetTray(int slot, const std::string& type, int turns) {
        std::string error;
        ASSERT_TRUE(play::debug::SetTray(slot, type, turns, error)) << error;
    }

    // As a finger: press on the slot's piece, wait for the pick-up, move so
    // that the anchor block snaps to (row, col), one frame, release.
    void Drag(int slot, int row, int col, bool waitPickUp = true) {
        engine::Vec3 anchor;
        ASSERT_TRUE(play::debug::SlotAnchorWorld(slot, anchor));
        const engine::Vec3 slotPos = objs.slots[static_cast<size_t>(slot)]->transform().position();
        rt().PointerDownWorld(slotPos);
        Frames(1);
        ASSERT_TRUE(play::debug::Dragging());
        if (waitPickUp) Seconds(objs.planeView->duration + 0.05);
        // The pointer is set back by the anchor's offset within the piece and by distanceTouch,
        // which keeps the piece above the finger. With an offset of (1, 0) and a distanceTouch of
        // 2, row 3, column 4 puts the pointer at (3, 1).
        const engine::Vec2 local = objs.planeView->listBlockLocalPos.front();
        rt().PointerMoveWorld({static_cast<float>(col) - local.x,
                               static_cast<float>(row) - local.y - objs.planeView->distanceTouch, 0});
        Frames(1);
        rt().PointerUpWorld();
        Frames(1);
    }

    // Every block ever made is in the pool, on the board, in a slot or held.
    int AccountedBlocks() const {
        // A test can compare this sum before and after a move: a lost block lowers it, and a block
        // held in two places raises it.
        int n = static_cast<int>(objs.factory->listCube.size());
        for (int r = 0; r < objs.grid->numberRow; ++r)
            for (int c = 0; c < objs.grid->numberCol; ++c) n += objs.grid->At(r, c) ? 1 : 0;
        for (auto* view : objs.slots) n += static_cast<int>(view->listBlock.size());
        n += static_cast<int>(objs.planeView->listBlock.size());
        return n;
    }

    std::vector<std::string> Board() const { return play::debug::BoardRows(); }
    static std::vector<std::string> EmptyBoard() { return std::vector<std::string>(10, std::string(10, '0')); }
    bool Played(game::TypeAudio sound) const {
        for (game::TypeAudio s : recorder.sounds)
            if (s == sound) return true;
        return false;
    }

    play::PlayObjects objs;
    engine::GameObject* cameraObj = nullptr;
    RecordingListeners recorder;
    // These references bind to fields of recorder, so recorder has to stay declared above them:
    // members are initialized in declaration order.
    std::vector<game::TypeAudio>& sounds = recorder.sounds;
    int& score = recorder.score;
    int& gameOverCalls = recorder.gameOverCalls;
};

}  // namespace testsupport
