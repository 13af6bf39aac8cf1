#pragma once

namespace game {

// The header as the game sees it: the points of each outcome in. The score,
// the best and the over-best flag are the model's.
class Brava_ScoreListener {
public:
    virtual ~Brava_ScoreListener() = default;
    // Points of one drop: added to the running score, which counts up.
    virtual void OnPoints(int points) {}
    // The score of a resumed game.
    virtual void OnScoreContinued(int score) {}
    // A fresh game: arm the new-best effect.
    virtual void OnNewGame() {}
    // End of the tutorial: score and best back to 0, its points not kept.
    // False when no header took it.
    virtual bool OnTutorialEnded() { return false; }
};

}  // namespace game
