#pragma once
#include <functional>
#include <string>

#include "platform/firebase/firebase_types.h"
#include "platform/firebase/remote_config_backend.h"

namespace firebase {

// What the SDK's Firebase controller needs of the Firebase platform besides
// remote config: the dependency check, the analytics collection switch and
// the installation id. Main thread only; completions run on the main thread,
// never inside the call that started them.
class IFirebasePlatform {
public:
    virtual ~IFirebasePlatform() = default;

    // Reports whether the platform can be used.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual bool analyticsCollectionEnabled() const = 0;

    // The id of this installation: made once and kept across runs.
    virtual void GetInstallationIdAsync(std::function<void(TaskResult, std::string id)> done) = 0;

    virtual IRemoteConfigBackend& remoteConfig() = 0;
};

}  // namespace firebase
