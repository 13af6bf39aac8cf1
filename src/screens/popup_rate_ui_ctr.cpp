/*
 * Runs the rate popup from opening to closing. ShowPopup hides the game-over panel and pops the
 * popup in; a chosen star lights the row and brings up submit, and submit branches on starNumber.
 * The submit and close paths end in HidePopup, which shrinks the popup and gives the game-over
 * panel back if that state still holds. Delayed steps check a weak copy of alive_ before touching
 * scene objects.
 */
#include "screens/popup_rate_ui_ctr.h"

#include "game/game_state.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui.h"
#include "platform/engine/wiring_assert.h"
#include "screens/lost_ui_ctr.h"
#include "screens/main_ui_controller.h"
#include "screens/rate_star_ui_ctr.h"
#include "screens/screen_sdk.h"

namespace screens {
namespace {
// Switches the panel's object on or off without changing the game state; without a hub there is no
// panel to reach, and nothing happens.
void ShowGameOverGroup(Brava_MainUIController* hub, bool on) {
    if (!hub) return;
    BP_ASSERT(hub->lost().group, "Brava_LostUICtr needs its group set by the scene builder");
    hub->lost().group->gameObject()->SetActive(on);
}
}  // namespace

std::string Brava_PopupRateUICtr::GetRateLink() {
    return "https://play.google.com/store/apps/details?id=" + engine::Application::identifier();
}

bool Brava_PopupRateUICtr::shown() const { return popup && popup->activeSelf(); }

void Brava_PopupRateUICtr::Preload() {
    BP_ASSERT(popup, "Brava_PopupRateUICtr needs its popup set by the scene builder");
    popup->SetActive(false);
    InitPopup();
}

void Brava_PopupRateUICtr::InitPopup() {
    BP_ASSERT(textRate && submit, "Brava_PopupRateUICtr needs its textRate and submit set by the scene builder");
    textRate->SetActive(true);
    submit->SetActive(false);
    // Zero scale lets the tween in HandleClickStar grow the button from nothing.
    submit->transform().SetLocalScale({0, 0, 0});
    for (Brava_RateStarUICtr* s : starList) {
        BP_ASSERT(s && s->starImg, "Brava_PopupRateUICtr needs five stars, each with its starImg, in starList");
        s->starImg->sprite = starOff;
    }
}

// The panel grows from 0 to 0.825 in 0.3 s and settles back to 0.75 in 0.05 s, which gives a small
// bounce.
void Brava_PopupRateUICtr::ShowPopup() {
    ShowGameOverGroup(hub, false);
    BP_ASSERT(popup && pannel, "Brava_PopupRateUICtr needs its popup and pannel set by the scene builder");
    popup->SetActive(true);
    engine::Transform& t = pannel->transform();
    engine::Tweens::Kill(pannel);
    t.SetLocalScale({0, 0, 0});
    engine::Transform* tp = &t;
    engine::Tweens::Scale(t, {0.825f, 0.825f, 0.825f}, 0.3f).OnComplete([tp] {
        engine::Tweens::Scale(*tp, {0.75f, 0.75f, 0.75f}, 0.05f);
    });
    Brava_ScreenSdk::LogEvent("popup_rate");
}

// Expects starNumber to hold the choice already. With starNumber 3, indexes 0 to 2 get starOn and
// 3 and 4 get starOff, so picking a lower star also turns off the higher ones.
void Brava_PopupRateUICtr::HandleClickStar() {
    for (size_t i = 0; i < starList.size(); ++i) {
        BP_ASSERT(starList[i] && starList[i]->starImg,
                  "Brava_PopupRateUICtr needs five stars, each with its starImg, in starList");
        starList[i]->starImg->sprite = static_cast<int>(i) < starNumber ? starOn : starOff;
    }
    BP_ASSERT(textRate && submit, "Brava_PopupRateUICtr needs its textRate and submit set by the scene builder");
    textRate->SetActive(false);
    submit->SetActive(true);
    engine::Transform* tp = &submit->transform();
    engine::Tweens::Scale(*tp, {1.1f, 1.1f, 1.1f}, 0.2f).OnComplete([tp] {
        engine::Tweens::Scale(*tp, {1, 1, 1}, 0.05f);
    });
}

// Everything but 5 takes the other path, so a choice of 2 is also logged as user_rate_4star and
// opens no store page.
void Brava_PopupRateUICtr::HandleSubmit() {
    if (starNumber == 5)
        HandleRate5Star();
    else
        HandleRate4Star();
}

void Brava_PopupRateUICtr::HandleRate5Star() {
    // Stored under the key that marks the popup as answered; CloseBtn leaves it unwritten.
    engine::PlayerPrefs::SetInt(kRateInPopup, 1);
    engine::Application::OpenURL(GetRateLink());
    Brava_PopupRateUICtr* self = this;
    std::weak_ptr<bool> alive = alive_;
    engine::Tweens::DelayedCall(0.3f, [self, alive] {
        // Skipped when the scene went away within the delay.
        if (!alive.expired()) self->HidePopup();
    });
    Brava_ScreenSdk::LogEvent("user_rate_5star");
}

void Brava_PopupRateUICtr::HandleRate4Star() {
    engine::PlayerPrefs::SetInt(kRateInPopup, 1);
    HidePopup();
    Brava_ScreenSdk::LogEvent("user_rate_4star");
}

void Brava_PopupRateUICtr::CloseBtn() {
    HidePopup();
    Brava_ScreenSdk::LogEvent("popup_rate_close");
}

// Plays the bounce in reverse, swelling to 0.825 and then shrinking to 0, and switches the object
// off afterwards.
void Brava_PopupRateUICtr::HidePopup() {
    BP_ASSERT(popup && pannel, "Brava_PopupRateUICtr needs its popup and pannel set by the scene builder");
    engine::Transform* tp = &pannel->transform();
    engine::Tweens::Scale(*tp, {0.825f, 0.825f, 0.825f}, 0.05f).OnComplete([tp] {
        engine::Tweens::Scale(*tp, {0, 0, 0}, 0.3f);
    });
    engine::GameObject* pop = popup;
    std::weak_ptr<bool> alive = alive_;
    // The hub lives on the popup's own holder: alive while this is.
    Brava_MainUIController* screens = hub;
    // The two tweens take 0.05 + 0.3 = 0.35 s, so 0.36 s lets the shrink finish first. Lengthening
    // either one means raising this delay too, or the popup vanishes in mid-shrink. The expiry
    // test has to come before pop and screens are used, as both may be gone with the scene.
    engine::Tweens::DelayedCall(0.36f, [alive, pop, screens] {
        if (alive.expired()) return;
        pop->SetActive(false);
        // A new game may have started meanwhile (back key): its board stays uncovered.
        if (game::Brava_GameState::state == game::Brava_GameState::State::GameOver) ShowGameOverGroup(screens, true);
    });
}

}  // namespace screens
