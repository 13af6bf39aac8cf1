#pragma once

namespace game {

class ScreenFlow;

// The two global values every screen and play component tests before acting.
// Everyone reads them; only ScreenFlow changes them.
class Brava_GameState {
public:
    enum class State : int { Home = 0, Ingame = 1, GameOver = 2, Pause = 3, Waiting = 4, Exit = 5, MoreApp = 6 };
    enum class TypePlay : int { Normal = 0, Tutorial = 1 };

private:
    friend class ScreenFlow;
    static inline State state_ = State::Ingame;
    static inline TypePlay typePlay_ = TypePlay::Normal;

public:
    static inline const State& state = state_;
    static inline const TypePlay& typePlay = typePlay_;

    static const char* StateName(State s);
    static const char* TypePlayName(TypePlay t);
};

}  // namespace game
