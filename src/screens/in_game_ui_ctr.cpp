/*
 * Drives the score and best figures of the in-game header. Points arrive through UpScoreTxt, which
 * raises scoreInt at once and starts a routine that lets the shown figures catch up. When that
 * routine ends, the model settles the best score and the header copies the result back.
 */
#include "screens/in_game_ui_ctr.h"

#include <algorithm>
#include <string>

#include "game/best_score.h"
#include "game/game_state.h"
#include "game/rules/game_model.h"
#include "platform/engine/game_object.h"
#include "platform/engine/saturating.h"
#include "platform/engine/ui.h"
#include "screens/main_ui_controller.h"
#include "screens/pause_ui_ctr.h"
#include "screens/score_controller.h"

namespace screens {
using engine::Saturating;

int Brava_InGameUICtr::CountStep(int fromScore, int toScore) {
    // A gain of 120 counts in steps of 10; a gain below 12 would divide to 0 and never finish,
    // hence the minimum of 1.
    return std::max(1, Saturating::Sub(toScore, fromScore) / 12);
}

void Brava_InGameUICtr::WriteScore(int value) {
    if (scoreTxt) scoreTxt->text = std::to_string(value);
}
void Brava_InGameUICtr::WriteBest(int value) {
    if (bestTxt) bestTxt->text = std::to_string(value);
}

void Brava_InGameUICtr::Preload() { SetActive(false); }

void Brava_InGameUICtr::SetActive(bool active) {
    if (group) group->gameObject()->SetActive(active);
}

void Brava_InGameUICtr::Reset() {
    ResetScore();
    bestInt = model ? model->Best() : 0;
    lastBest = bestInt;
    WriteBest(bestInt);
    scoreInt = 0;
    isOverBest = model && model->IsOverBest();
}

void Brava_InGameUICtr::ResetScore() {
    // A count-up left running would write over the zero. The flag is cleared by hand because a
    // stopped routine never reaches its own last line.
    if (scoreRuning) {
        StopRoutine(scoreUp);
        scoreRuning = false;
    }
    scoreInt = 0;
    WriteScore(0);
}

void Brava_InGameUICtr::ResetBest() {
    bestInt = 0;
    WriteBest(0);
    if (model) {
        game::BestScore::Clear(*model);
        lastBest = model->Best();
    }
}

void Brava_InGameUICtr::UpScoreTxt(int value) {
    if (value <= 0) return;
    const int fromScore = scoreInt;
    // A resumed score or remote points can sit near the top of the range.
    scoreInt = Saturating::Add(scoreInt, value);
    if (scoreRuning) {
        StopRoutine(scoreUp);
        scoreRuning = false;
        WriteScore(scoreInt);
    }
    scoreUp = StartRoutine(ScoreUpAnim(fromScore));
    // lastBest holds still during a count-up, unlike bestInt, which climbs with the display. With
    // a best of 100 and a score of 90, 20 points give 110 and play the effect before the figures
    // get there.
    if (lastBest < scoreInt && resetScore && !isOverBest &&
        game::Brava_GameState::typePlay != game::Brava_GameState::TypePlay::Tutorial) {
        if (scoreCtr) scoreCtr->ShowNewHighScoreEffect();
    }
}

void Brava_InGameUICtr::SetNewScore(int scoreFillLine, int numberUnit) {
    UpScoreTxt(Saturating::Add(scoreFillLine, numberUnit));
}

void Brava_InGameUICtr::SetScoreContinue(int value) {
    // Sets the base for later points without a count-up or a check against the best.
    scoreInt = value;
    WriteScore(value);
}

void Brava_InGameUICtr::Pause() {
    if (hub && hub->pauseScript) hub->pauseScript->PauseGame();
}

engine::Routine Brava_InGameUICtr::ScoreUpAnim(int fromScore) {
    scoreRuning = true;
    const int step = CountStep(fromScore, scoreInt);
    int shown = fromScore;
    co_await engine::Wait(0.2f);
    while (shown < scoreInt) {
        co_await engine::Wait(0.08f);
        // The cap handles a gain that is no multiple of the step: from 0 to 125 the step is 10, so
        // twelve steps reach 120 and the next stops at 125.
        shown = std::min(scoreInt, Saturating::Add(shown, step));
        WriteScore(shown);
        if (shown > bestInt) {
            bestInt = shown;
            WriteBest(bestInt);
        }
    }
    WriteScore(scoreInt);
    // The model takes the over-best flag from this moment, the end of the
    // count-up that passed the best.
    if (model && game::BestScore::CountUpEnded(*model, bestInt)) {
        isOverBest = model->IsOverBest();
        lastBest = model->Best();
    }
    scoreRuning = false;
}

}  // namespace screens
