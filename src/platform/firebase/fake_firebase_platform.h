#pragma once
#include <deque>
#include <string>

#include "platform/firebase/fake_remote_config.h"
#include "platform/firebase/firebase_platform.h"

namespace firebase {

// The Firebase platform for unit tests of the SDK: the dependency check and
// the installation-id request wait until the test answers them (the answer
// runs inside that call); remote config is a FakeRemoteConfig.
class FakeFirebasePlatform : public IFirebasePlatform {
public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    bool analyticsCollectionEnabled() const override { return analyticsEnabled_; }
    void GetInstallationIdAsync(std::function<void(TaskResult, std::string id)> done) override;
    IRemoteConfigBackend& remoteConfig() override { return remote_; }

    // Test side.
    FakeRemoteConfig& fakeRemoteConfig() { return remote_; }
    size_t pendingDependencyChecks() const { return dependencyChecks_.size(); }
    size_t pendingInstallationRequests() const { return idRequests_.size(); }
    int analyticsSwitchCount() const { return analyticsSwitchCount_; }
    // Answers every waiting dependency check.
    void CompleteDependencyCheck(DependencyStatus status);
    // Answers every waiting installation-id request.
    void CompleteInstallationId(TaskResult result, const std::string& id);

private:
    FakeRemoteConfig remote_;
    std::deque<std::function<void(DependencyStatus)>> dependencyChecks_;
    std::deque<std::function<void(TaskResult, std::string)>> idRequests_;
    bool analyticsEnabled_ = true;
    int analyticsSwitchCount_ = 0;
};

}  // namespace firebase
