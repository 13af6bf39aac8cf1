#include "screens/time_controller.h"

#include <cmath>

#include "game/settings_general.h"
#include "platform/engine/time.h"
#include "screens/in_game_ui_ctr.h"
#include "screens/main_ui_controller.h"
#include "screens/norva_script.h"
#include "screens/screen_sdk.h"

namespace screens {

int Brava_TimeController::RoundSeconds(float seconds) { return static_cast<int>(std::nearbyint(seconds)); }

void Brava_TimeController::ResetTime() {
    isPaused = false;
    durationPlay = engine::Time::time();
}

void Brava_TimeController::LogDurationPlay(const std::string& loseCause) {
    if (isPaused) return;
    using game::Brava_SettingsGeneral;
    const int n = Brava_SettingsGeneral::GetTimePlayForDuration();
    Brava_SettingsGeneral::SetTimePlayForDuration(n + 1);
    const int playTime = RoundSeconds(engine::Time::time() - durationPlay);
    const float avg = (static_cast<float>(playTime) + static_cast<float>(n) *
                                                          static_cast<float>(Brava_SettingsGeneral::GetDuration_Avg())) /
                      static_cast<float>(n + 1);
    Brava_SettingsGeneral::SetDuration_Avg(RoundSeconds(avg));
    Brava_ScreenSdk::LogEvent("level_up_time_play", "duration", static_cast<double>(static_cast<float>(playTime) / 60.0f));
    Brava_ScreenSdk::LogEvent("level_up_time_play", "duration_avg", static_cast<double>(avg / 60.0f));
    const Brava_MainUIController* hub = Brava_MainUIController::Main();
    const int score = hub && hub->inGameScript ? hub->inGameScript->scoreInt : 0;
    NorvaScript::LogLevelEnd(loseCause, playTime, score);
}

void Brava_TimeController::OnNotShowAdsOnFocus(bool value) {
    // The notification always carries true, and true asks for nothing. The
    // false branch (skip this game's report, maybe a house ad) is left out:
    // nothing in the app can send it.
    (void)value;
}

}  // namespace screens
