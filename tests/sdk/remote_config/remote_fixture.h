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
    remote_config::RemoteConfigController* rc = nullptr;
    remote_config::FireBaseController* fb = nullptr;
    kernel::Kernel* kernel = nullptr;
    remote_config::DefaultRemoteDatabase shared;
    // Kernel fields set before its creation step runs.
    std::function<void(kernel::Kernel&)> kernelSetup;

    // Builds the object inactive; `configure` sets the entries; then starts.
    template <class Service = remote_config::FireBaseController, class Configure>
    void Start(Configure&& configure) {
        go = Obj("SDK");
        go->SetActive(false);
        rc = go->AddComponent<remote_config::RemoteConfigController>();
        fb = go->AddComponent<Service>();
        fb->remoteConfigController = rc;
        configure(*rc);
        kernel = go->AddComponent<kernel::Kernel>();
        kernel->fireBase = fb;
        if (kernelSetup) kernelSetup(*kernel);
        go->SetActive(true);
    }
    void Start() {
        Start([](remote_config::RemoteConfigController&) {});
    }
    bool EventSent(const std::string& service, const std::string& name) {
        for (const auto& e : Events())
            if (e.service == service && e.name == name && e.kind == "event") return true;
        return false;
    }
};

}  // namespace sdktest
