/*
 * Times each game, keeps a running average in the settings and sends both to analytics; it also
 * answers the ads manager's notice that no ad was shown by possibly showing a house ad. ResetTime
 * must run at the start of a game, because LogDurationPlay measures from its time stamp. The two
 * halves share isPaused: a false notice sets it, and the game is then left out of the log and the
 * average until the next ResetTime.
 */
#include "screens/time_controller.h"

#include <cmath>

#include "game/game_state.h"
#include "game/rules/fire_base_controller2.h"
#include "game/rules/game_model.h"
#include "game/screen_flow.h"
#include "game/settings_general.h"
#include "platform/engine/random.h"
#include "platform/engine/saturating.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "sdk/ads/ads_manager.h"
#include "screens/norva_script.h"
#include "screens/screen_sdk.h"

namespace screens {

int Brava_TimeController::RoundSeconds(float seconds) {
    // Stored averages can be anything an old or tampered store holds: clamp
    // rather than convert a value past the int range.
    return engine::Saturating::FromDouble<int>(std::nearbyint(static_cast<double>(seconds)));
}

void Brava_TimeController::ResetTime() {
    isPaused = false;
    durationPlay = engine::Time::time();
}

void Brava_TimeController::LogDurationPlay(const std::string& loseCause) {
    if (isPaused) return;
    using game::Brava_SettingsGeneral;
    // n is the number of games before this one; the average below needs that old count, not the
    // incremented one just stored.
    const int n = engine::Saturating::Count(Brava_SettingsGeneral::GetTimePlayForDuration());
    Brava_SettingsGeneral::SetTimePlayForDuration(engine::Saturating::Increment(n));
    const int playTime = RoundSeconds(engine::Time::time() - durationPlay);
    // With 3 earlier games averaging 100 s and a new one of 60 s this gives (60 + 3 * 100) / 4 =
    // 90 s.
    const float avg = (static_cast<float>(playTime) + static_cast<float>(n) *
                                                          static_cast<float>(Brava_SettingsGeneral::GetDuration_Avg())) /
                      (static_cast<float>(n) + 1.0f);
    Brava_SettingsGeneral::SetDuration_Avg(RoundSeconds(avg));
    // Analytics gets minutes, so 90 s is sent as 1.5, while the settings and the level-end record
    // hold whole seconds.
    Brava_ScreenSdk::LogEvent("level_up_time_play", "duration", static_cast<double>(static_cast<float>(playTime) / 60.0f));
    Brava_ScreenSdk::LogEvent("level_up_time_play", "duration_avg", static_cast<double>(avg / 60.0f));
    NorvaScript::LogLevelEnd(loseCause, playTime, model ? model->Score() : 0);
}

void Brava_TimeController::Start() {
    // The ads manager's single slot; it is cleared when the manager goes.
    std::weak_ptr<bool> alive = alive_;
    Brava_TimeController* self = this;
    // The token expires together with this component, and the callback tests it before touching
    // the raw pointer.
    ads::AdsManager::OnInterstitialAdsNotShow = [alive, self](bool value) {
        if (!alive.expired()) self->OnNotShowAdsOnFocus(value);
    };
}

void Brava_TimeController::OnNotShowAdsOnFocus(bool value) {
    // The ads manager always sends true, which asks for nothing.
    if (value) return;
    isPaused = true;
    using game::FireBaseController2;
    if (game::Brava_SettingsGeneral::GetTimePlay() < FireBaseController2::levels_display_fullscreen_ads_value) return;
    const float now = engine::Time::unscaledTime();
    // The stamp is static, so the minimum gap also holds across controllers, and unscaled time
    // keeps it running while the game's time scale is 0.
    if (now - timeStamp < static_cast<float>(FireBaseController2::time_display_fullscreen_ads_value)) return;
    // Stamped before the draw, so a draw that shows nothing starts the wait too.
    timeStamp = now;
    std::weak_ptr<bool> alive = alive_;
    engine::Tweens::DelayedCall(static_cast<float>(FireBaseController2::time_delay_display_ads_on_focus_value), [alive] {
        if (alive.expired()) return;
        const int total = FireBaseController2::AdsRatioTotal();
        // A total of zero or less skips the random call and draws 0.
        const int r = total > 0 ? engine::Random::Range(0, total) : 0;
        using State = game::Brava_GameState::State;
        // The state is read after the delay, since the player may have left the game in the
        // meantime; the panel is asked last, once the draw and the state have passed.
        if (FireBaseController2::IsHomeAdsDraw(r) && game::Brava_GameState::state == State::Ingame &&
            Brava_ScreenSdk::CheckToShowSmartMoreApp()) {
            Brava_ScreenSdk::ShowSmartMoreApp();
            game::ScreenFlow::On(game::ScreenFlow::FlowEvent::HouseAdShown);
        }
    });
}

}  // namespace screens
