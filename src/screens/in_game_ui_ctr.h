#pragma once
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace engine {
class GameObject;
class PanelGroup;
class RectTransform;
class UIText;
}  // namespace engine

namespace game {
class GameModel;
}

namespace screens {

class Brava_MainUIController;

class Brava_ScoreController;

// The in-game header: the running score and the best score, counting up in
// small steps, and the trigger of the new-best effect. The game's model owns
// score, best and over-best; scoreInt is the header's count of the points
// it was handed, and bestInt, lastBest and isOverBest show the model's.
class Brava_InGameUICtr : public engine::Component {
public:
    // The screen hub of the scene; set by the scene builder.
    Brava_MainUIController* hub = nullptr;
    engine::RectTransform* rec = nullptr;
    engine::GameObject* cup = nullptr;
    engine::UIText* scoreTxt = nullptr;
    engine::UIText* bestTxt = nullptr;
    int scoreInt = 0;
    int bestInt = 0;
    int lastBest = 0;
    engine::PanelGroup* group = nullptr;
    engine::GameObject* bgGrid = nullptr;
    bool isOverBest = false;
    bool scoreRuning = false;
    engine::RoutineHandle scoreUp;
    bool resetScore = false;
    // The game the header shows; set by the scene builder, unset when the
    // scene has no board.
    game::GameModel* model = nullptr;
    // The board side's score effects that play the new-best effect; set by
    // the scene builder.
    Brava_ScoreController* scoreCtr = nullptr;

    // The header's own object shown and hidden (the group's object).
    void Preload();
    void SetActive(bool active);
    void Reset();
    void ResetScore();
    void ResetBest();
    void UpScoreTxt(int value);
    void SetNewScore(int scoreFillLine, int numberUnit);
    void SetScoreContinue(int value);
    void Pause();

    // Step of a count-up from `fromScore` to `toScore`.
    static int CountStep(int fromScore, int toScore);

private:
    engine::Routine ScoreUpAnim(int fromScore);
    void WriteScore(int value);
    void WriteBest(int value);
};

}  // namespace screens
