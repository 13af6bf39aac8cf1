#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "game/screen_flow.h"
#include "platform/engine/player_prefs.h"

namespace testsupport {

// Brings the screen state to `state` through the flow's own event for it,
// as the game gets there; the play type stays.
inline void EnterState(game::Brava_GameState::State state) {
    using State = game::Brava_GameState::State;
    using Event = game::ScreenFlow::FlowEvent;
    switch (state) {
        case State::Home: game::ScreenFlow::On(Event::HomeShown); return;
        case State::Ingame: game::ScreenFlow::On(Event::GameStart); return;
        case State::GameOver: game::ScreenFlow::On(Event::GameOverSettled); return;
        case State::Pause: game::ScreenFlow::On(Event::Paused); return;
        case State::Waiting: game::ScreenFlow::On(Event::NoPieceFits); return;
        case State::MoreApp: game::ScreenFlow::On(Event::HouseAdShown); return;
        case State::Exit: break;
    }
    ADD_FAILURE() << "no event of the flow enters " << game::Brava_GameState::StateName(state);
}

// Sets the play type as the flow does (a scene start before any game was
// played, or the tutorial's end); the screen state stays.
inline void EnterTypePlay(game::Brava_GameState::TypePlay typePlay) {
    if (typePlay == game::Brava_GameState::TypePlay::Normal) {
        game::ScreenFlow::On(game::ScreenFlow::FlowEvent::TutorialFinished);
        return;
    }
    const game::Brava_GameState::State state = game::Brava_GameState::state;
    const std::string key = "timeplay";
    const bool had = engine::PlayerPrefs::HasKey(key);
    const int games = engine::PlayerPrefs::GetInt(key, 0);
    engine::PlayerPrefs::SetInt(key, 0);
    game::ScreenFlow::On(game::ScreenFlow::FlowEvent::SceneStart);
    if (had)
        engine::PlayerPrefs::SetInt(key, games);
    else
        engine::PlayerPrefs::DeleteKey(key);
    EnterState(state);
}

}  // namespace testsupport
