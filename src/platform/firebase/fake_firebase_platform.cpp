/*
 * Stores the callbacks of dependency checks and installation-id requests until a test completes
 * them, then runs them in arrival order with one shared answer.
 */
#include "platform/firebase/fake_firebase_platform.h"

namespace firebase {

void FakeFirebasePlatform::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    dependencyChecks_.push_back(std::move(done));
}

void FakeFirebasePlatform::SetAnalyticsCollectionEnabled(bool enabled) {
    // Counts calls, not changes: setting the same value twice adds two.
    ++analyticsSwitchCount_;
    analyticsEnabled_ = enabled;
}

void FakeFirebasePlatform::GetInstallationIdAsync(std::function<void(TaskResult, std::string)> done) {
    idRequests_.push_back(std::move(done));
}

void FakeFirebasePlatform::CompleteDependencyCheck(DependencyStatus status) {
    // The list is emptied before any callback runs, so a callback may ask again; that new request
    // waits for the next completion.
    auto waiting = std::move(dependencyChecks_);
    dependencyChecks_.clear();
    for (auto& done : waiting)
        if (done) done(status);
}

void FakeFirebasePlatform::CompleteInstallationId(TaskResult result, const std::string& id) {
    auto waiting = std::move(idRequests_);
    idRequests_.clear();
    for (auto& done : waiting)
        if (done) done(result, id);
}

}  // namespace firebase
