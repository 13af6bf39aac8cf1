#include "app/loading_scene.h"

#include "app/ui_build.h"
#include "effects/rotate_z.h"
#include "game/screen_flow.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "game/game_state.h"
#include "screens/bootrap.h"
#include "screens/main_ui_controller.h"
#include "screens/time_controller.h"
#include "screens/loading_ctr.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/kernel/kernel.h"
#include "sdk/remote_config/fire_base_controller.h"
#include "sdk/remote_config/remote_config_controller.h"

namespace app {

LoadingSceneValues& LoadingValues() {
    static LoadingSceneValues values;
    return values;
}

void AddDefaultKernelServices(engine::GameObject* kernelObject) {
    auto* rc = kernelObject->AddComponent<remote_config::RemoteConfigController>();
    auto* fb = kernelObject->AddComponent<remote_config::FireBaseController>();
    fb->remoteConfigController = rc;
    kernelObject->AddComponent<ads::AdsManager>();
    // The kernel goes last: it registers the services found on its object.
    kernelObject->AddComponent<kernel::Kernel>()->fireBase = fb;
}

void BuildLoadingScene(const LoadingSceneValues& v) {
    // A launch begins here: the per-launch counters start again (a restart
    // within one process must look like a fresh start of the app).
    screens::Brava_MainUIController::timePlay = 0;
    screens::Brava_TimeController::timeStamp = 0;
    game::ScreenFlow::On(game::ScreenFlow::FlowEvent::AppLaunch);

    // The kernel's object comes first and survives every later load.
    engine::GameObject* kernel = engine::GameObject::Create("Kernel");
    kernel->SetActive(false);
    engine::GameObject::DontDestroyOnLoad(kernel);
    if (v.addKernelServices)
        v.addKernelServices(kernel);
    else
        AddDefaultKernelServices(kernel);
    kernel->SetActive(true);

    engine::GameObject* boot = engine::GameObject::Create("Bootrap");
    boot->SetActive(false);
    auto* bootrap = boot->AddComponent<screens::Brava_Bootrap>();
    bootrap->frameBannerFullSize = v.frameBannerFullSize;
    bootrap->loadingTime = v.duration;
    bootrap->minLoadingTime = v.minDuration;
    boot->SetActive(true);

    engine::GameObject* camObj = engine::GameObject::Create("Loading Camera");
    camObj->AddComponent<engine::Camera>()->backgroundColor = v.background;

    engine::GameObject* canvas = UiBuild::Canvas("LoadingCanvas", 0);
    // The camera's clear colour is the backdrop, so the world icon and
    // spinner show under the text.
    engine::GameObject* title = UiBuild::Rect(canvas, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {1000, 220});
    UiBuild::Text(title, v.title, 112, engine::Color{1.0f, 0.84f, 0.3f, 1});
    bootrap->gameTitle = title;
    engine::GameObject* loading = UiBuild::Rect(canvas, "Loading", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {800, 90});
    UiBuild::Text(loading, "Loading...", 56, engine::Color{1, 1, 1, 0.8f});

    // The banner frame belongs to the boot object so it survives with it.
    engine::GameObject* frame = engine::GameObject::Create("BannerFrame", boot);
    frame->SetActive(false);
    bootrap->bannerFrame = frame;

    // A turning spinner under the text (world sprite of the loading camera).
    engine::GameObject* spinner = engine::GameObject::Create("Spinner");
    spinner->transform().SetPosition({0, -2.9f, 0});
    auto* spin = spinner->AddComponent<engine::SpriteRenderer>();
    spin->sprite = v.spinnerSprite;
    spin->size = {1.1f, 1.1f};
    spinner->AddComponent<effects::RotateZ>()->speed = 270;
    engine::GameObject* icon = engine::GameObject::Create("AppIcon");
    icon->transform().SetPosition({0, 2.6f, 0});
    auto* iconRender = icon->AddComponent<engine::SpriteRenderer>();
    iconRender->sprite = v.iconSprite;
    iconRender->size = {2.2f, 2.2f};

    engine::GameObject* loader = engine::GameObject::Create("LoadingCtr");
    auto* ctr = loader->AddComponent<screens::Brava_LoadingCtr>();
    ctr->duration = v.duration;
    ctr->minDuration = v.minDuration;
    ctr->delayStart = v.delayStart;
    ctr->delay = v.delay;
}

}  // namespace app
