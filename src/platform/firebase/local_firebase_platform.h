#pragma once
#include <memory>
#include <string>

#include "platform/firebase/firebase_platform.h"
#include "platform/firebase/local_firebase_settings.h"
#include "platform/firebase/local_remote_config.h"

namespace firebase {

// The local Firebase platform: the dependency check answers the configured
// status after the configured delay, the analytics switch is remembered, and
// the installation id is made once and kept in the data directory
// ("firebase_installation_id"), so it stays the same across runs until the
// file is removed, as an app's reinstall would. Remote config is a
// LocalRemoteConfig with the same settings.
class LocalFirebasePlatform : public IFirebasePlatform {
public:
    explicit LocalFirebasePlatform(LocalFirebaseSettings settings);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    // Also switches the analytics service in use (firebase::Analytics).
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    bool analyticsCollectionEnabled() const override { return analyticsEnabled_; }
    void GetInstallationIdAsync(std::function<void(TaskResult, std::string id)> done) override;
    IRemoteConfigBackend& remoteConfig() override { return remoteConfig_; }

    const LocalFirebaseSettings& settings() const { return settings_; }

private:
    std::string InstallationId();

    LocalFirebaseSettings settings_;
    LocalRemoteConfig remoteConfig_;
    bool analyticsEnabled_ = true;  // collection starts enabled, as the real service's does
    std::string installationId_;
};

}  // namespace firebase
