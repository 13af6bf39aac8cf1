#pragma once
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace engine {
class GameObject;
class PanelGroup;
class UIImage;
class UIText;
}  // namespace engine

namespace game {
class Brava_GridController;
class GameModel;
}

namespace screens {

class Brava_MainUIController;

// The end of a game: grey-out, the interstitial offer, the panel switch, the
// final score counted up, statistics and best score, then try again or rate.
class Brava_LostUICtr : public engine::Component {
public:
    // The screen hub of the scene; set by the scene builder.
    Brava_MainUIController* hub = nullptr;
    static constexpr const char* kPostScoreNumber = "POST_SCORE_NUMBER_KEY";
    static constexpr const char* kScoreTotal = "SCORE_TOTAL_KEY";
    static constexpr const char* kRateInPopup = "rate_inpopup_key";

    engine::GameObject* popup = nullptr;
    engine::UIText* scoreText = nullptr;
    engine::UIText* bestText = nullptr;
    engine::PanelGroup* group = nullptr;
    bool isAuto = false;
    engine::UIImage* pannel = nullptr;
    std::vector<std::string> listPannelBG;
    int score = 0;
    // The game whose end this shows; set by the scene builder, unset when
    // the scene has no board.
    game::GameModel* model = nullptr;
    // The board it greys.
    game::Brava_GridController* grid = nullptr;

    void Preload();
    void Reset();
    void GameOver(bool isGray);
    void SetScore(int value);
    void SetBestScore();
    void AnimScore();
    void SetActive(bool active);
    void TryAgainButton();
    void RateClick();
    void MidleTryAgain();

    // Count-up step of a final score.
    static int CountStep(int score);
    // Whether the automatic rate offer is due after `gamesStarted` games.
    static bool RateDue(int gamesStarted, int every);

private:
    engine::Routine GameOverRoutine(bool isGray);
    engine::Routine ScoreUpAnim();
    bool tryAgainPending_ = false;
};

}  // namespace screens
