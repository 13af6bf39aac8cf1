/*
 * Plays the Firebase platform and its remote-config backend in one object, held in memory. Values
 * move in steps: FetchAsync copies remote into fetched_, ActivateAsync copies fetched_ into
 * active_, and GetValue looks in active_ before defaults_. A test sets the public fields before
 * the call they should affect, then lets a frame pass so that queued completions can run.
 */
#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/engine/main_thread_queue.h"
#include "platform/firebase/firebase_platform.h"

namespace sdktest {

// A Firebase platform that answers by itself with the outcome a test set:
// dependency status, fetch outcome, remote values. Completions go through
// the main-thread queue, so they arrive at the start of the next frame, as
// worker-thread results do. Activation takes effect at once.
class AutoFirebasePlatform : public firebase::IFirebasePlatform, public firebase::IRemoteConfigBackend {
public:
    // Pending leaves the caller waiting for good, and Canceled completes without touching info_,
    // so Info still describes the fetch before it.
    enum class Outcome { Success, Failure, Throttled, Pending, Canceled };

    firebase::DependencyStatus dependency = firebase::DependencyStatus::Available;
    Outcome outcome = Outcome::Success;
    // Changing this has no effect on GetValue until a successful fetch and an activation have
    // followed.
    std::map<std::string, std::string> remote;  // what the server holds
    std::string installationId = "fake-installation-id";
    // Copied into the config info only by a Throttled fetch.
    int64_t throttleEnd = 0;
    int fetchCount = 0;
    bool defaultsSet = false;
    firebase::DefaultsMap lastDefaults;

    // Platform.
    void CheckAndFixDependenciesAsync(std::function<void(firebase::DependencyStatus)> done) override {
        // The status is fixed at the time of the call. The lambda holds copies because the
        // parameter is gone by the time the queue runs it.
        const auto status = dependency;
        engine::MainThreadQueue::Post([done, status] { done(status); });
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override { analytics_ = enabled; }
    bool analyticsCollectionEnabled() const override { return analytics_; }
    void GetInstallationIdAsync(std::function<void(firebase::TaskResult, std::string)> done) override {
        const std::string id = installationId;
        engine::MainThreadQueue::Post([done, id] { done(firebase::TaskResult::Completed(), id); });
    }
    firebase::IRemoteConfigBackend& remoteConfig() override { return *this; }

    // Remote config.
    void SetDefaultsAsync(const firebase::DefaultsMap& defaults, std::function<void(firebase::TaskResult)>) override {
        lastDefaults = defaults;
        defaultsSet = true;
        // A second call replaces the earlier defaults as a whole instead of merging with them.
        defaults_.clear();
        // Typed defaults are turned into text, the form in which GetValue returns both kinds of
        // value.
        for (const auto& [key, value] : defaults) defaults_[key] = firebase::DefaultValueText(value);
    }
    void FetchAsync(double, std::function<void(firebase::TaskResult)> done) override {
        // Counted before the outcome is looked at, so failed, cancelled and pending fetches count
        // too. The interval argument is ignored, so repeated calls are not served from a cache.
        ++fetchCount;
        firebase::TaskResult r;
        switch (outcome) {
            case Outcome::Success:
                // Copies the whole map, so a key removed from remote also disappears from active_
                // at the next activation. The other outcomes leave fetched_ alone, and activating
                // after them applies the previous fetch again.
                fetched_ = remote;
                info_.lastFetchStatus = firebase::LastFetchStatus::Success;
                info_.fetchTimeMs = 1700000000000;
                break;
            case Outcome::Failure:
                info_.lastFetchStatus = firebase::LastFetchStatus::Failure;
                info_.lastFetchFailureReason = firebase::FetchFailureReason::Error;
                r = firebase::TaskResult::Faulted(firebase::kErrorFetchFailed, "offline");
                break;
            case Outcome::Throttled:
                info_.lastFetchStatus = firebase::LastFetchStatus::Failure;
                info_.lastFetchFailureReason = firebase::FetchFailureReason::Throttled;
                info_.throttledEndTimeMs = throttleEnd;
                r = firebase::TaskResult::Faulted(firebase::kErrorThrottled, "throttled");
                break;
            case Outcome::Pending:
                // Returns past the Post below, which is what keeps the callback from running.
                return;  // never completes
            case Outcome::Canceled:
                r = firebase::TaskResult::Canceled();
                break;
        }
        engine::MainThreadQueue::Post([done, r] { done(r); });
    }
    void ActivateAsync(std::function<void(firebase::TaskResult, bool)> done) override {
        // Compared before the assignment, since afterwards the two maps are equal and the answer
        // would always be false.
        const bool changed = active_ != fetched_;
        active_ = fetched_;
        // The callback may be empty; the activation itself has already happened by then.
        if (done) engine::MainThreadQueue::Post([done, changed] { done(firebase::TaskResult::Completed(), changed); });
    }
    firebase::ConfigInfo Info() const override { return info_; }
    firebase::ConfigValue GetValue(std::string_view key) const override {
        // The map is keyed by std::string with the default comparison, so find needs a real string
        // and not a view.
        const std::string k(key);
        if (auto it = active_.find(k); it != active_.end()) return {k, it->second, firebase::ValueSource::RemoteValue};
        if (auto it = defaults_.find(k); it != defaults_.end())
            return {k, it->second, firebase::ValueSource::DefaultValue};
        // A key found in neither map gives a default-constructed value.
        return {};
    }
    std::vector<std::string> Keys() const override {
        // Used as a sorted set: a key that has both a default and an active value is listed once,
        // and the result is in key order.
        std::map<std::string, int> all;
        for (auto& [k, v] : defaults_) all[k] = 1;
        for (auto& [k, v] : active_) all[k] = 1;
        std::vector<std::string> out;
        for (auto& [k, v] : all) out.push_back(k);
        return out;
    }

    // Values activated by an earlier run or fetch (e.g. an older activated
    // config while the latest fetch failed).
    void SetActive(std::map<std::string, std::string> values) { active_ = std::move(values); }
    void SetInfo(firebase::ConfigInfo info) { info_ = info; }

private:
    bool analytics_ = true;
    std::map<std::string, std::string> defaults_, fetched_, active_;
    firebase::ConfigInfo info_;
};

}  // namespace sdktest
