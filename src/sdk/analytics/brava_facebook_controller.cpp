/*
 * Activates the app on the shared Facebook SDK when the component awakes, initialising the SDK
 * first if that has not happened yet.
 */
#include "sdk/analytics/brava_facebook_controller.h"

#include "platform/engine/log.h"
#include "platform/facebook/facebook_sdk.h"

namespace Norva {

Brava_FacebookController::~Brava_FacebookController() { *alive_ = false; }

void Brava_FacebookController::Awake() {
    auto& sdk = facebook::FB::Instance();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // The SDK may answer after this component is gone; the weak pointer lets the handler notice
    // that and leave the object alone.
    std::weak_ptr<bool> alive = alive_;
    sdk.Init(
        [this, alive] {
            if (auto a = alive.lock(); a && *a) InitCallback();
        },
        [](bool) {});
}

void Brava_FacebookController::InitCallback() {
    auto& sdk = facebook::FB::Instance();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
    } else {
        engine::Log::Info("Failed to Initialize the Facebook SDK");
    }
}

}  // namespace Norva
