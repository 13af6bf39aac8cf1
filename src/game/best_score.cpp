/*
 * Passes the best score between the stored setting and the model. Load has to come first in a
 * game, because the later saves overwrite the setting without reading what it held.
 */
#include "game/best_score.h"

#include "game/rules/game_model.h"
#include "game/settings_general.h"

namespace game {

void BestScore::Load(GameModel& model) { model.SetBest(Brava_SettingsGeneral::GetBest()); }

bool BestScore::CountUpEnded(GameModel& model, int shownBest) {
    if (!model.ReachBest(shownBest)) return false;
    Brava_SettingsGeneral::SetBest(model.Best());
    return true;
}

int BestScore::Settle(GameModel& model) {
    const int best = model.SettleBest();
    Brava_SettingsGeneral::SetBest(best);
    return best;
}

void BestScore::Clear(GameModel& model) {
    model.SetBest(0);
    Brava_SettingsGeneral::SetBest(0);
}

}  // namespace game
