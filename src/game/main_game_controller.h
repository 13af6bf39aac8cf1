#pragma once
#include "game/play_side.h"
#include "game/screen_side.h"
#include "platform/engine/component.h"

namespace play {
class Brava_NextViewerCtr;
class Brava_PlaneViewCtr;
class GroundView;
class Brava_HintController;
class Brava_TutorialController;
}  // namespace play

namespace effects {
class Brava_ColourCtr;
class Brava_ScreenController;
}  // namespace effects
namespace screens {
class Brava_ScoreController;
}

namespace game {

class Brava_CubeModelUnit;
class Brava_GridController;
class Brava_PatternFactory;

// The scene-wide holder of the game's components, and the order of the
// model-side steps of a game: how it starts, what follows each drop, how a
// new game begins after a loss.
class Brava_MainGameController : public engine::Component {
public:
    static inline Brava_MainGameController* main = nullptr;
    static Brava_MainGameController* Instant() { return main; }

    Brava_PatternFactory* pattemCreater = nullptr;
    play::Brava_NextViewerCtr* nextViewerCtr = nullptr;
    Brava_GridController* grid = nullptr;
    play::Brava_PlaneViewCtr* planeViewCrt = nullptr;
    play::GroundView* groundView = nullptr;
    play::Brava_HintController* helpCtr = nullptr;
    play::Brava_TutorialController* tutorial = nullptr;
    // Screen-side components the scene assembly sets; the board reaches
    // them through the hooks.
    effects::Brava_ColourCtr* colorControl = nullptr;
    screens::Brava_ScoreController* scoreCtr = nullptr;
    effects::Brava_ScreenController* screenCtr = nullptr;
    // The play components as the hub asks them; set with them in the scene.
    Brava_PlaySide* playSide = nullptr;
    // The screens, when the scene has them.
    Brava_ScreenSide* screenSide = nullptr;

    // Games started in this run of the app, when no screen hub counts them.
    static inline int timePlayRun = 0;

    void Awake() override;
    void OnDestroy() override;

    // Board, tray, tutorial and score display, in this order.
    void Preload();

    // Scene start without the screen hub: state, play type, Preload, the
    // tutorial, then the first game.
    void SceneStart();
    // The model side of starting a game, in two halves the screen hub runs
    // around its panels: StartModel (score, draw counter, best, dealing),
    // then FillAndCount (board fill: resume, fresh deal or nothing in a
    // tutorial; the games counters).
    void StartModel();
    void FillAndCount();
    void StartGameModel();
    // Fills the board: nothing in a tutorial; the saved game when one is
    // waiting and can be read; else a fresh deal 0.05 s later.
    void EffectGrid();
    // Empties board, tray, dragged piece and hint for a new game.
    void ClearForNewGame();
    // The one new game, whoever asks: try again, the pause's restart
    // (`forgetSaved`: the saved game goes too) and the autoplay. The screens
    // start it when the scene has them.
    void NewGame(bool forgetSaved);

    // Games started in this run (the screen hub's counter when wired).
    static int RunTimePlay();

    // Hands the board's model the rules' tuning as the remote record holds
    // it now: at the start of every game, and when the record is refreshed
    // (the next drop or deal of the game plays by the new values).
    void HandRules();
    // The record was refreshed: the scene's game, if any, takes the new tuning.
    static void RemoteValuesRefreshed();
};

}  // namespace game
