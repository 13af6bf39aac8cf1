#pragma once

namespace game {

// The game-over screen as the board and the autoplay driver see it.
class Brava_GameOverListener {
public:
    virtual ~Brava_GameOverListener() = default;
    // Nothing fits any more: start the sequence (with grey-out when true).
    virtual void OnGameOver(bool isGray) {}
    // Its try-again action (autoplay); false when no screen takes it.
    virtual bool TryAgain() { return false; }
    // Automatic mode: a loss goes straight to GameOver.
    virtual void SetAutoGameOver(bool on) {}
};

}  // namespace game
