#pragma once
#include <functional>
#include <string>

#include "platform/engine/math_types.h"

namespace engine {
class GameObject;
}

namespace app {

// Every value of the loading scene that is set in the scene.
struct LoadingSceneValues {
    // Seconds before the main scene may replace this one: later launches,
    // and the first launch (which shows no start-of-app advertising).
    float duration = 2.0f;
    float minDuration = 0.8f;
    float delayStart = 0;
    float delay = 0;
    float frameBannerFullSize = 168;
    engine::Color background{0.1f, 0.12f, 0.32f, 1};
    std::string title = "BLOCK PUZZLE";
    std::string iconSprite = "app_icon";
    std::string spinnerSprite = "spinner";
    // Adds the SDK services and the kernel to the kernel's scene object
    // (built inactive and activated afterwards). Unset: the remote
    // configuration with its analytics front end, the ads manager (its
    // network adapters come with their ids from the services set-up) and
    // the kernel.
    std::function<void(engine::GameObject* kernelObject)> addKernelServices;
};

inline constexpr const char* kLoadingSceneName = "LoadingScene";

// The default SDK services on the kernel's object (see addKernelServices).
void AddDefaultKernelServices(engine::GameObject* kernelObject);

// Builds the loading scene: the kernel's object, the boot component, the
// loading component and the loading screen.
void BuildLoadingScene(const LoadingSceneValues& values);
// The values the registered loading scene is built with.
LoadingSceneValues& LoadingValues();

}  // namespace app
