#pragma once
#include <optional>
#include <string>

#include "game/game_listeners.h"

namespace effects {
class Brava_ColourCtr;
class Brava_ScreenController;
}  // namespace effects

namespace app {

// The screens of the main scene behind the game's listeners: sound player,
// header, floating scores and clear bursts, game-over screen, analytics
// glue, palette and camera fitter. Screens are looked up at each call, so a
// missing one is skipped.
class ScreenListeners final : public game::Brava_SoundListener,
                              public game::Brava_ScoreListener,
                              public game::Brava_ClearListener,
                              public game::Brava_GameOverListener,
                              public game::Brava_SessionListener,
                              public game::Brava_BoardLook {
public:
    // Wires this scene's screens in as the game's listeners.
    void Wire(effects::Brava_ColourCtr* palette, effects::Brava_ScreenController* fit);

    void PlaySound(game::TypeAudio sound) override;

    void OnPoints(int points) override;
    void OnScoreContinued(int score) override;
    void OnNewGame() override;
    bool OnTutorialEnded() override;

    void PreloadScore() override;
    void OnClearScore(float x, float y, int score, int numberLine) override;
    void OnBlockCleared(float x, float y, bool special) override;

    void OnGameOver(bool isGray) override;
    bool TryAgain() override;
    void SetAutoGameOver(bool on) override;

    void OnBoardEmptied() override;
    std::optional<int> RunTimePlay() const override;

    void FitScreen(int numberRow, int numberCol) override;
    std::string SpriteData(int index) const override;
    std::string SpriteGray(float level) const override;

private:
    effects::Brava_ColourCtr* palette_ = nullptr;
    effects::Brava_ScreenController* fit_ = nullptr;
};

}  // namespace app
