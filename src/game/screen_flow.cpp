/*
 * Turns a flow event into the next screen state and play type. On reads the current pair, lets
 * Next work out the new one and writes both fields back. Next touches nothing but its arguments,
 * so the rule can be checked without any stored state.
 */
#include "game/screen_flow.h"

#include "game/settings_general.h"

namespace game {

ScreenFlow::Values ScreenFlow::Next(Values now, FlowEvent event, int gamesStarted) {
    using State = Brava_GameState::State;
    using TypePlay = Brava_GameState::TypePlay;
    // Starting from a copy means a field the event does not assign carries over: Paused during the
    // tutorial changes the state and keeps Tutorial.
    Values next = now;
    switch (event) {
        case FlowEvent::AppLaunch: next = {State::Ingame, TypePlay::Normal}; break;
        case FlowEvent::SceneStart:
            next = {State::Ingame, gamesStarted <= 0 ? TypePlay::Tutorial : TypePlay::Normal};
            break;
        case FlowEvent::GameStart:
        case FlowEvent::Resumed:
        case FlowEvent::HomeLeft: next.state = State::Ingame; break;
        case FlowEvent::NoPieceFits: next.state = State::Waiting; break;
        case FlowEvent::NoPieceFitsAuto:
        case FlowEvent::GameOverSettled: next.state = State::GameOver; break;
        case FlowEvent::Paused: next.state = State::Pause; break;
        case FlowEvent::HomeShown: next.state = State::Home; break;
        case FlowEvent::HouseAdShown: next.state = State::MoreApp; break;
        case FlowEvent::HouseAdClosed:
            // A house ad closed over a finished game must not reopen play, so GameOver survives
            // and any other state becomes Ingame.
            if (now.state != State::GameOver) next.state = State::Ingame;
            break;
        case FlowEvent::StartOfferEnded:
            if (now.state == State::MoreApp) next.state = State::Ingame;
            break;
        case FlowEvent::TutorialFinished: next.typePlay = TypePlay::Normal; break;
    }
    return next;
}

void ScreenFlow::On(FlowEvent event) {
    // Only the scene start asks the store (a read may write its default).
    const int gamesStarted = event == FlowEvent::SceneStart ? Brava_SettingsGeneral::GetTimePlay() : 0;
    const Values next = Next(Now(), event, gamesStarted);
    Brava_GameState::state_ = next.state;
    Brava_GameState::typePlay_ = next.typePlay;
}

}  // namespace game
