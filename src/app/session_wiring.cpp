#include "app/session_wiring.h"

#include <memory>

#include "app/game_session.h"
#include "app/loading_scene.h"
#include "app/main_scene.h"
#include "app/platform_parts.h"
#include "app/scenes.h"
#include "game/fire_base_controller2.h"
#include "platform/admob/admob_section.h"
#include "platform/admob/mobile_ads.h"
#include "platform/admob/sim_ad_config.h"
#include "platform/admob/sim_ad_network.h"
#include "platform/appsflyer/apps_flyer.h"
#include "platform/appsflyer/apps_flyer_section.h"
#include "platform/appsflyer/local_apps_flyer.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/facebook/facebook_sdk.h"
#include "platform/facebook/facebook_section.h"
#include "platform/facebook/local_facebook.h"
#include "platform/firebase/firebase_app.h"
#include "platform/firebase/local_firebase_platform.h"
#include "platform/firebase/local_firebase_settings.h"
#include "platform/net/network.h"
#include "platform/services/network_section.h"
#include "platform/services/services_config.h"
#include "platform/services/services_registry.h"
#include "play/play_scene_builder.h"
#include "promo/screen_sdk_link.h"
#include "promo/smart_more_app_builder.h"
#include "sdk/ads/ads_remote_defaults.h"
#include "sdk/ads/ads_scene_setup.h"
#include "sdk/analytics/app_flyer_controller.h"
#include "sdk/analytics/facebook_controller.h"
#include "sdk/kernel/kernel.h"
#include "sdk/remote_config/remote_config_controller.h"

namespace app::wiring {
namespace {
// How the simulated outside world behaves in this launch.
struct OutsideWorld {
    firebase::LocalFirebaseSettings firebase;
    appsflyer::LocalAppsFlyerConfig appsflyer;
    facebook::LocalFacebookConfig facebook;
    admob::SimAdConfig admob;
};
}  // namespace

bool OpenStores(GameSession& session, std::string&) {
    // Never fails: a damaged or unwritable file leaves an empty or in-memory
    // store and one log line.
    if (const auto& start = session.options().startPrefs) {
        // A recording's replay starts from the settings it recorded, in
        // memory: the data directory's own settings stay as they are.
        engine::PlayerPrefs::SetBackend(nullptr);
        for (const auto& [key, value] : *start) engine::PlayerPrefs::backend().Set(key, value);
        return true;
    }
    platform_parts::OpenSettingsStore(session);
    return true;
}

void CloseStores(GameSession&) { engine::PlayerPrefs::SetBackend(nullptr); }

bool StartServices(GameSession& session, std::string& error) {
    // 1. Every local service reads its own section of the services file.
    OutsideWorld world;
    services::ServicesRegistry registry;
    services::RegisterNetworkSection(registry);
    firebase::RegisterFirebaseSection(registry, &world.firebase);
    appsflyer::RegisterAppsFlyerSection(registry, &world.appsflyer);
    facebook::RegisterFacebookSection(registry, &world.facebook);
    admob::RegisterAdmobSection(registry, &world.admob);
    net::Network::SetReachability(net::Reachability::Wifi);
    const CliOptions& options = session.options();
    if (!options.services.empty()) {
        services::ServicesError problem;
        auto config = services::ServicesConfig::LoadFile(options.services, &problem);
        if (!config) {
            error = problem.ToString();
            return false;
        }
        if (auto bad = registry.Apply(*config)) {
            error = bad->ToString();
            return false;
        }
    }
    if (!options.remoteConfig.empty()) world.firebase.UseRemoteConfigArgument(options.remoteConfig);
    world.firebase.dataDir = session.dataDir();
    // Headless runs replay frame for frame: a due fetch lands in its frame.
    // So does a recorded session, and a script watched in the window.
    world.firebase.deliverOnTime = options.headless || !options.record.empty() || !options.script.empty();
    if (auto* app = engine::Engine::appBackend()) app->SetReachability(net::Network::ToEngine(net::Network::reachability()));
    // The page ships no attribution key on purpose.
    world.appsflyer.keyOptional = platform_parts::AttributionKeyOptional();

    // 2. The local stand-ins behind the SDK's platform interfaces.
    firebase::FirebaseApp::SetDefaultInstance(std::make_shared<firebase::LocalFirebasePlatform>(world.firebase));
    appsflyer::AppsFlyer::SetInstance(std::make_shared<appsflyer::LocalAppsFlyer>(world.appsflyer));
    facebook::FB::SetInstance(std::make_shared<facebook::LocalFacebook>(world.facebook));
    admob::MobileAds::SetInstance(std::make_shared<admob::SimAdNetwork>(world.admob));

    // 3. The services the kernel starts, on its object in the loading scene;
    // the kernel itself comes last.
    LoadingValues().addKernelServices = [](engine::GameObject* kernelObject) {
        auto* remoteConfig = kernelObject->AddComponent<remote_config::RemoteConfigController>();
        // Typed defaults of the ads layer's keys and its level collections.
        remoteConfig->defaultRemoteDatabase = &ads::AdsRemoteDefaults::Database();
        kernelObject->AddComponent<FireBaseController2>()->remoteConfigController = remoteConfig;
        // This app's ad units on the (simulated) network.
        ads::AdUnitIds units;
        units.banner = "ca-app-pub-5107398412655309/7210349811";
        units.interstitial = "ca-app-pub-5107398412655309/3081226405";
        units.video = "ca-app-pub-5107398412655309/6610837714";
        units.open = "ca-app-pub-5107398412655309/9923501462";
        units.nativeBanner = "ca-app-pub-5107398412655309/4478256130";
        ads::AdsSceneSetup::AddTo(kernelObject, units);
        kernelObject->AddComponent<Norva::AppFlyerController>();
        kernelObject->AddComponent<Norva::FacebookController>();
        kernelObject->AddComponent<kernel::Kernel>();
        // The house-ad panel lives for the whole run, like the kernel.
        promo::BuildSmartMoreApp();
        promo::ConnectScreenSdk();
    };
    return true;
}

void StopServices(GameSession&) {
    // Worker threads of the stand-ins end with them.
    admob::MobileAds::SetInstance(nullptr);
    facebook::FB::SetInstance(nullptr);
    appsflyer::AppsFlyer::SetInstance(nullptr);
    firebase::FirebaseApp::SetDefaultInstance(nullptr);
}

bool LoadGameData(GameSession&, std::string& error) {
    // A pattern table that breaks its rules stops the start, naming the problem.
    auto& play = MainValues().play;
    std::string why;
    play.library = platform_parts::LoadPieceTable(play, why);
    if (!play.library) {
        error = "the pattern table cannot be used: " + why;
        return false;
    }
    return true;
}

void LoadFirstScene(GameSession&) {
    RegisterScenes();
    engine::SceneManager::LoadScene(kLoadingSceneName);
}

}  // namespace app::wiring
