#include "screens/screens_debug.h"

#include "effects/fader_controller.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "screens/home_ui_ctr.h"
#include "screens/in_game_ui_ctr.h"
#include "screens/lost_ui_ctr.h"
#include "screens/main_ui_controller.h"
#include "screens/pause_ui_ctr.h"
#include "screens/popup_rate_ui_ctr.h"

namespace screens {
namespace {
bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
}  // namespace

std::vector<std::string> ShownPanels() {
    std::vector<std::string> out;
    Brava_MainUIController* hub = Brava_MainUIController::Main();
    if (!hub) return out;
    if (hub->inGameScript && hub->inGameScript->group && Shown(hub->inGameScript->group->gameObject()))
        out.push_back("header");
    if (hub->pauseScript && hub->pauseScript->group && Shown(hub->pauseScript->group->gameObject()))
        out.push_back("pause");
    if (hub->uiHomeHandler && hub->uiHomeHandler->group && Shown(hub->uiHomeHandler->group->gameObject()))
        out.push_back("home");
    if (hub->lostScript && Shown(hub->lostScript->popup)) out.push_back("game_over");
    if (hub->popupRate && Shown(hub->popupRate->popup)) out.push_back("rate_popup");
    if (hub->faderScript && hub->faderScript->image && Shown(hub->faderScript->image->gameObject()))
        out.push_back("fader");
    return out;
}

bool GameOverPanelIn() {
    Brava_MainUIController* hub = Brava_MainUIController::Main();
    const Brava_LostUICtr* lost = hub ? hub->lostScript : nullptr;
    return lost && Shown(lost->popup) && lost->group && lost->group->alpha >= 1;
}

bool Muted() { return engine::AudioListener::volume() <= 0; }

std::string ScoreText() {
    Brava_MainUIController* hub = Brava_MainUIController::Main();
    return hub && hub->inGameScript && hub->inGameScript->scoreTxt ? hub->inGameScript->scoreTxt->text : "";
}

std::string BestText() {
    Brava_MainUIController* hub = Brava_MainUIController::Main();
    return hub && hub->inGameScript && hub->inGameScript->bestTxt ? hub->inGameScript->bestTxt->text : "";
}

int ScoreInt() {
    Brava_MainUIController* hub = Brava_MainUIController::Main();
    return hub && hub->inGameScript ? hub->inGameScript->scoreInt : 0;
}

}  // namespace screens
