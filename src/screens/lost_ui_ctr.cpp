#include "screens/lost_ui_ctr.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string>

#include "effects/fader_controller.h"
#include "game/best_score.h"
#include "game/game_state.h"
#include "game/grid_controller.h"
#include "game/rules/fire_base_controller2.h"
#include "game/rules/game_model.h"
#include "game/screen_flow.h"
#include "game/settings_general.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/saturating.h"
#include "platform/engine/ui.h"
#include "platform/engine/wiring_assert.h"
#include "screens/in_game_ui_ctr.h"
#include "screens/main_audio.h"
#include "screens/main_ui_controller.h"
#include "screens/popup_rate_ui_ctr.h"
#include "screens/screen_sdk.h"
#include "screens/time_controller.h"

namespace screens {
namespace {
using game::Brava_GameState;
using State = Brava_GameState::State;

using engine::Saturating;

// The whole text must be a number: for "12a" from_chars stops at the "a", before the end, so the
// result is 0 and not 12. A value too large for long long sets the error and ends the same way.
int64_t ParseTotal(const std::string& text) {
    long long v = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, v);
    // A sum of scores below zero is no sum: counted as none.
    if (error == std::errc() && stop == end && !text.empty()) return Saturating::Count<int64_t>(v);
    // A damaged total restarts the average rather than stopping the game.
    engine::Log::Error("Brava_LostUICtr: stored score total is not a number, starting again from 0");
    return 0;
}
}  // namespace

// A fifteenth of the score but at least 6: 60 gives 6, 300 gives 20. The steps 10 and 15 become 9
// and 14, so 150 counts by 9. ScoreUpAnim caps the last step, so the count still ends on the exact
// score.
int Brava_LostUICtr::CountStep(int s) {
    int step = std::max(6, s / 15);
    if (step == 10) step = 9;
    if (step == 15) step = 14;
    return step;
}

// With every at 10 the offer is due after 30 games but not after 31. Zero turns it off, and is
// tested first so that it never becomes the divisor.
bool Brava_LostUICtr::RateDue(int gamesStarted, int every) {
    return every != 0 && Saturating::Mod(gamesStarted, every) == 0;
}

void Brava_LostUICtr::Preload() { SetActive(false); }

void Brava_LostUICtr::Reset() {
    SetScore(0);
    SetActive(false);
}

void Brava_LostUICtr::SetActive(bool active) {
    BP_ASSERT(popup, "Brava_LostUICtr needs its popup set by the scene builder");
    popup->SetActive(active);
}

void Brava_LostUICtr::SetScore(int value) {
    BP_ASSERT(scoreText, "Brava_LostUICtr needs its scoreText set by the scene builder");
    scoreText->text = std::to_string(value);
}

void Brava_LostUICtr::SetBestScore() {
    // The model's best is what the header showed; the final score may be above it.
    const int best = model ? game::BestScore::Settle(*model) : score;
    BP_ASSERT(bestText, "Brava_LostUICtr needs its bestText set by the scene builder");
    bestText->text = std::to_string(best);
}

void Brava_LostUICtr::GameOver(bool isGray) {
    game::Brava_SettingsGeneral::SetContinue(0);
    size_t index = 0;
    if (game::Brava_SettingsGeneral::GetTimePlay() >= 3 && !listPannelBG.empty())
        index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listPannelBG.size())));
    BP_ASSERT(pannel, "Brava_LostUICtr needs its pannel set by the scene builder");
    if (index < listPannelBG.size()) pannel->sprite = listPannelBG[index];
    SetActive(true);
    BP_ASSERT(group, "Brava_LostUICtr needs its group set by the scene builder");
    group->alpha = 0;
    if (isGray) MainAudio::Play(TypeAudio::SoundLose);
    game::ScreenFlow::On(isAuto ? game::ScreenFlow::FlowEvent::NoPieceFitsAuto : game::ScreenFlow::FlowEvent::NoPieceFits);

    if (hub) hub->timer().LogDurationPlay("game_over");
    score = model ? model->Score() : 0;

    // Both stored values may hold anything: the count and the sum stay at the
    // top of their range, and the average is taken only over a real count.
    const int count = Saturating::Increment(engine::PlayerPrefs::GetInt(kPostScoreNumber, 0));
    const int64_t total =
        Saturating::Add<int64_t>(ParseTotal(engine::PlayerPrefs::GetString(kScoreTotal, "0")), Saturating::Count(score));
    Brava_ScreenSdk::LogEvent("post_score", "score", score);
    Brava_ScreenSdk::LogEvent("post_score", "score_avg", Saturating::Clamp<int>(Saturating::Div<int64_t>(total, count)));
    engine::PlayerPrefs::SetInt(kPostScoreNumber, count);
    engine::PlayerPrefs::SetString(kScoreTotal, std::to_string(total));
    SetBestScore();
    StartRoutine(GameOverRoutine(isGray));
}

engine::Routine Brava_LostUICtr::GameOverRoutine(bool isGray) {
    co_await engine::Wait(0.3f);
    if (isGray) {
        if (grid) grid->GrayScaleMap(true);
        co_await engine::Wait(2.2f);
    }
    Brava_ScreenSdk::ShowInterstitial("GameOver", false, INT_MAX);
    if (hub) {
        // Run here rather than on the fader, so a try-again ends it with the
        // rest of this game's sequence.
        co_await hub->fader().StartSwichPanelFix(hub->header().group, group, [this] { AnimScore(); });
    } else {
        AnimScore();
    }
}

void Brava_LostUICtr::AnimScore() { StartRoutine(ScoreUpAnim()); }

engine::Routine Brava_LostUICtr::ScoreUpAnim() {
    int shown = 0;
    const int step = CountStep(score);
    MainAudio::Play(TypeAudio::SoundScore);
    while (shown < score) {
        co_await engine::Wait(0.05f);
        shown = std::min(score, Saturating::Add(shown, step));
        SetScore(shown);
    }
    MainAudio::Stop(TypeAudio::SoundScore);
    SetScore(score);
    co_await engine::Wait(0.2f);
    game::ScreenFlow::On(game::ScreenFlow::FlowEvent::GameOverSettled);
    if (engine::PlayerPrefs::GetInt(kRateInPopup, 0) != 0) co_return;
    const int every = Saturating::Clamp<int>(game::FireBaseController2::number_play_to_popup_rate_value);
    if (RateDue(game::Brava_SettingsGeneral::GetTimePlay(), every)) {
        if (hub) hub->rate().ShowPopup();
    }
}

void Brava_LostUICtr::TryAgainButton() {
    if (Brava_GameState::state != State::GameOver) return;
    // The state only changes once the screen is covered; a second press (or
    // the back key) meanwhile would start a second new game.
    if (tryAgainPending_) return;
    tryAgainPending_ = true;
    if (hub)
        hub->fader().Fade([this] { MidleTryAgain(); });
    else
        MidleTryAgain();
}

void Brava_LostUICtr::MidleTryAgain() {
    tryAgainPending_ = false;
    // Under autoplay try again is accepted at once: what is left of the lost
    // game's sequence (grey-out wait, ad, panel switch, count-up) must not
    // run into the new game.
    StopAllRoutines();
    MainAudio::Stop(TypeAudio::SoundScore);
    if (hub) hub->NewGame(false);
}

void Brava_LostUICtr::RateClick() {
    if (Brava_GameState::state != State::GameOver) return;
    Brava_ScreenSdk::LogEvent("rate_click");
    if (hub) hub->rate().ShowPopup();
}

}  // namespace screens
