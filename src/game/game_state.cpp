/*
 * Turns the two game state enums into text; a value outside State gives "Ingame", and a play type
 * other than Tutorial gives "Normal".
 */
#include "game/game_state.h"

namespace game {

const char* Brava_GameState::StateName(State s) {
    switch (s) {
        case State::Home: return "Home";
        case State::Ingame: return "Ingame";
        case State::GameOver: return "GameOver";
        case State::Pause: return "Pause";
        case State::Waiting: return "Waiting";
        case State::Exit: return "Exit";
        case State::MoreApp: return "MoreApp";
    }
    return "Ingame";
}

const char* Brava_GameState::TypePlayName(TypePlay t) {
    return t == TypePlay::Tutorial ? "Tutorial" : "Normal";
}

}  // namespace game
