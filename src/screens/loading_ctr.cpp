/*
 * Starts the main scene's load at once but withholds its activation, so a load that finishes early
 * still waits out duration, or minDuration when isShowHomeAds is off.
 */
#include "screens/loading_ctr.h"

#include "platform/engine/scene_manager.h"
#include "screens/bootrap.h"

namespace screens {

void Brava_LoadingCtr::Start() { StartRoutine(LoadMain()); }

engine::Routine Brava_LoadingCtr::LoadMain() {
    async = engine::SceneManager::LoadSceneAsync(Brava_Bootrap::kMainScene);
    if (async) async->allowSceneActivation = false;
    co_await engine::Wait(Brava_Bootrap::isShowHomeAds ? duration : minDuration);
    if (async) async->allowSceneActivation = true;
}

void Brava_LoadingCtr::PolicyBtn() { Brava_Bootrap::PolicyBtn(); }

}  // namespace screens
