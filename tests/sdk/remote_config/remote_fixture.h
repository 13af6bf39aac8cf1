#pragma once
#include <functional>

#include "sdk/kernel/kernel.h"
#include "sdk/remote_config/fire_base_controller.h"
#include "sdk/remote_config/remote_config_controller.h"
#include "sdk/remote_config/sdk_fixture.h"

namespace sdktest {

// The SDK's object as a scene would build it: the remote-config component,
// the Firebase service and the kernel, started together.
class RemoteTest : public SdkTest {
protected:
    engine::GameObject* go = nullptr;
    RemoteConfigController* rc = nullptr;
    FireBaseController* fb = nullptr;
    Kernel* kernel = nullptr;
    DefaultRemoteDatabase shared;
    // Kernel fields set before its creation step runs.
    std::function<void(Kernel&)> kernelSetup;

    // Builds the object inactive; `configure` sets the entries; then starts.
    template <class Service = FireBaseController, class Configure>
    void Start(Configure&& configure) {
        go = Obj("SDK");
        go->SetActive(false);
        rc = go->AddComponent<RemoteConfigController>();
        fb = go->AddComponent<Service>();
        fb->remoteConfigController = rc;
        configure(*rc);
        kernel = go->AddComponent<Kernel>();
        kernel->fireBase = fb;
        if (kernelSetup) kernelSetup(*kernel);
        go->SetActive(true);
    }
    void Start() {
        Start([](RemoteConfigController&) {});
    }
    bool EventSent(const std::string& service, const std::string& name) {
        for (const auto& e : Events())
            if (e.service == service && e.name == name && e.kind == "event") return true;
        return false;
    }
};

}  // namespace sdktest
