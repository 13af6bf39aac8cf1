#pragma once

namespace game {

// The two global values every screen and play component tests before acting.
class Brava_GameState {
public:
    enum class State : int { Home = 0, Ingame = 1, GameOver = 2, Pause = 3, Waiting = 4, Exit = 5, MoreApp = 6 };
    enum class TypePlay : int { Normal = 0, Tutorial = 1 };

    static inline State state = State::Ingame;
    static inline TypePlay typePlay = TypePlay::Normal;

    static const char* StateName(State s);
    static const char* TypePlayName(TypePlay t);
};

}  // namespace game
