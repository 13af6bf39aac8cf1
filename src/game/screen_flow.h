#pragma once
#include "game/game_state.h"

namespace game {

// The owner of Brava_GameState: every change of the screen state or the
// play type is an event told here, and On() is the one place that writes
// them. Whether an action applies (a fading panel, the tutorial, a state
// that ignores it) is still tested by the component that acts.
class ScreenFlow {
public:
    enum class FlowEvent {
        AppLaunch,         // a launch begins: Ingame, Normal
        SceneStart,        // the main scene starts: Ingame, the tutorial when no game was started yet
        GameStart,         // a game starts (start, try again, restart): Ingame
        NoPieceFits,       // the game-over sequence begins: Waiting
        NoPieceFitsAuto,   // the same under autoplay: straight to GameOver
        GameOverSettled,   // the final count-up has ended: GameOver
        Paused,            // Pause
        Resumed,           // Ingame
        HomeShown,         // Home
        HomeLeft,          // Ingame, the same game
        HouseAdShown,      // MoreApp
        HouseAdClosed,     // Ingame, but a game that is over stays GameOver
        StartOfferEnded,   // the start-of-app offer is done: a house-ad state goes back to Ingame
        TutorialFinished,  // the play type becomes Normal
    };

    struct Values {
        Brava_GameState::State state = Brava_GameState::State::Ingame;
        Brava_GameState::TypePlay typePlay = Brava_GameState::TypePlay::Normal;
        bool operator==(const Values&) const = default;
    };

    // The rule: the values after `event`; `gamesStarted` is the stored
    // number of games, read by SceneStart only.
    static Values Next(Values now, FlowEvent event, int gamesStarted);
    // Applies `event` to Brava_GameState.
    static void On(FlowEvent event);
    static Values Now() { return {Brava_GameState::state, Brava_GameState::typePlay}; }
};

}  // namespace game
