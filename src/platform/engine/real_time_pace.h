#pragma once
#include <memory>

namespace engine {

// Headless frames run as fast as they can, except while something waits for
// the outside world in real time (a remote fetch past its short hold): then
// they keep real time's pace, so that the game plays on and a script's
// `wait S` covers S real seconds of that wait.
class RealTimePace {
public:
    // Frames keep the pace while the returned object lives.
    static std::shared_ptr<void> Hold();
    static bool Held();
};

}  // namespace engine
