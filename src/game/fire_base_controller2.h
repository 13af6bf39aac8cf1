#pragma once
#include "game/rules/fire_base_controller2.h"
#include "sdk/remote_config/fire_base_controller.h"

// The game's remote-config service: the SDK service FireBaseController
// together with the game's record of parameters. The base fetches; this
// class gives the defaults (built from the stored copies of the last run),
// and once the first fetch of the run has completed copies every value into
// the record's static fields (the screens read them as
// game::FireBaseController2::<key>_value; the game in play takes the rules'
// tuning from them again) and writes its stored copy.
class FireBaseController2 : public remote_config::FireBaseController, public game::FireBaseController2 {
public:
    using Record = game::FireBaseController2;

    // Filed under the base type, so Kernel::Resolve<FireBaseController>() finds it.
    kernel::ServiceType GetThisType() const override {
        return kernel::ServiceType::Of<remote_config::FireBaseController>();
    }
    const DefaultsMap* defaultConfig() const override;
    void OnRemoteFetched() override;
    void InitializeFirebase() override;

    // The defaults handed to the remote service.
    static DefaultsMap InitRemoteConfig();
    // Every value from the remote service into the static fields and the
    // stored copies, in table order.
    static void GetRemoteConfigFromFireBase();
    static bool IsInternetConnection();

    void OnApplicationPause(bool paused) override {}

private:
    mutable DefaultsMap defaults_;
};
