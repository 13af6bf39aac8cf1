#pragma once

namespace game {

class GameModel;

// The stored best score and the model's best kept as one: the only writer of
// the "best" setting. The model decides, this stores what it decided.
class BestScore {
public:
    // A game starts: the model's best is the stored one.
    static void Load(GameModel& model);
    // The header's count-up ended showing `shownBest` as the best; a rise is
    // stored and makes the game over the best. True when it rose.
    static bool CountUpEnded(GameModel& model, int shownBest);
    // The game is lost: the larger of best and final score is stored (even
    // when a count-up was cut short). Returns it.
    static int Settle(GameModel& model);
    // The tutorial's end: its points are not kept, the best is 0.
    static void Clear(GameModel& model);
};

}  // namespace game
