#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "platform/firebase/remote_config_backend.h"

namespace firebase {

// Remote config for unit tests of the SDK. Every call is recorded; fetches
// stay pending until the test completes them, with the outcome it picks, and
// their completion runs inside that Complete call. Defaults and activation
// behave as the local backend's (in effect at once, `done` through the
// main-thread queue).
class FakeRemoteConfig : public IRemoteConfigBackend {
public:
    void SetDefaultsAsync(const DefaultsMap& defaults, std::function<void(TaskResult)> done = {}) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskResult)> done) override;
    void ActivateAsync(std::function<void(TaskResult, bool activated)> done = {}) override;
    ConfigInfo Info() const override { return info_; }
    ConfigValue GetValue(std::string_view key) const override;
    std::vector<std::string> Keys() const override;

    // Test side.
    // What the next successful fetch brings.
    void SetRemoteValues(std::map<std::string, std::string> values) { remote_ = std::move(values); }
    // Makes values active at once, as if fetched and activated earlier.
    void SetActiveValues(std::map<std::string, std::string> values) { active_ = std::move(values); }
    void SetNowMs(int64_t nowMs) { nowMs_ = nowMs; }

    size_t pendingFetches() const { return pending_.size(); }
    int fetchCount() const { return fetchCount_; }
    double lastCacheExpiration() const { return lastCacheExpiration_; }
    int activateCount() const { return activateCount_; }
    int setDefaultsCount() const { return setDefaultsCount_; }
    const DefaultsMap& lastDefaults() const { return lastDefaults_; }

    // Each completes the oldest pending fetch (false when none is pending).
    // Success: the remote values become the fetched ones, info Success.
    bool CompleteFetchSuccess();
    // Failure with reason Error; the task is faulted.
    bool CompleteFetchFailure();
    // Failure with reason Throttled until `endMs`; the task is faulted.
    bool CompleteFetchThrottled(int64_t endMs);
    // The task is cancelled; the info stays as it was.
    bool CancelFetch();
    // Any combination: `info` replaces the info before `task` is delivered.
    bool CompleteFetch(TaskResult task, ConfigInfo info);

private:
    std::deque<std::function<void(TaskResult)>> pending_;
    std::map<std::string, std::string> defaults_, active_, remote_;
    std::optional<std::map<std::string, std::string>> fetched_;
    DefaultsMap lastDefaults_;
    ConfigInfo info_;
    int64_t nowMs_ = 1'700'000'000'000;
    int fetchCount_ = 0, activateCount_ = 0, setDefaultsCount_ = 0;
    double lastCacheExpiration_ = -1;
};

}  // namespace firebase
