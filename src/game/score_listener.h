#pragma once

namespace game {

// The header's score as the game sees it: points in, the running score and
// the new-best flag out.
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
    // The running score of the game.
    virtual int CurrentScore() const { return 0; }
    // The game's score has passed the stored best.
    virtual bool IsOverBest() const { return false; }
};

}  // namespace game
