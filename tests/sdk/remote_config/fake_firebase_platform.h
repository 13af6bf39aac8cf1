#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/engine/main_thread_queue.h"
#include "sdk/remote_config/firebase_platform.h"

namespace sdktest {

// A scriptable Firebase platform: dependency status, fetch outcome, remote
// values. Completions go through the main-thread queue, so they arrive at
// the start of the next frame, as worker-thread results do.
class FakeFirebasePlatform : public rcplatform::IFirebasePlatform {
public:
    enum class Outcome { Success, Failure, Throttled, Pending, Canceled };

    rcplatform::DependencyStatus dependency = rcplatform::DependencyStatus::Available;
    Outcome outcome = Outcome::Success;
    std::map<std::string, std::string> remote;  // what the server holds
    std::string installationId = "fake-installation-id";
    uint64_t throttleEnd = 0;
    int fetchCount = 0;
    int activateCount = 0;
    std::map<std::string, rcplatform::DefaultValue> lastDefaults;
    bool defaultsSet = false;

    void CheckAndFixDependenciesAsync(std::function<void(rcplatform::DependencyStatus)> done) override {
        const auto status = dependency;
        engine::MainThreadQueue::Post([done, status] { done(status); });
    }
    void SetDefaults(const std::map<std::string, rcplatform::DefaultValue>& defaults) override {
        lastDefaults = defaults;
        defaultsSet = true;
        defaults_.clear();
        for (const auto& [key, value] : defaults) {
            if (auto* s = std::get_if<std::string>(&value)) defaults_[key] = *s;
            else if (auto* i = std::get_if<int64_t>(&value)) defaults_[key] = std::to_string(*i);
            else if (auto* d = std::get_if<double>(&value)) defaults_[key] = std::to_string(*d);
            else defaults_[key] = std::get<bool>(value) ? "True" : "False";
        }
    }
    void FetchAsync(uint64_t, std::function<void(const rcplatform::TaskResult&)> done) override {
        ++fetchCount;
        rcplatform::TaskResult r;
        switch (outcome) {
            case Outcome::Success:
                fetched_ = remote;
                info_.lastFetchStatus = rcplatform::LastFetchStatus::Success;
                info_.fetchTime = 1700000000000ull;
                r.status = rcplatform::TaskStatus::Completed;
                break;
            case Outcome::Failure:
                info_.lastFetchStatus = rcplatform::LastFetchStatus::Failure;
                info_.lastFetchFailureReason = rcplatform::FetchFailureReason::Error;
                r.status = rcplatform::TaskStatus::Faulted;
                r.errors.push_back({true, 7, "offline"});
                break;
            case Outcome::Throttled:
                info_.lastFetchStatus = rcplatform::LastFetchStatus::Failure;
                info_.lastFetchFailureReason = rcplatform::FetchFailureReason::Throttled;
                info_.throttledEndTime = throttleEnd;
                r.status = rcplatform::TaskStatus::Faulted;
                break;
            case Outcome::Pending:
                return;  // never completes
            case Outcome::Canceled:
                r.status = rcplatform::TaskStatus::Canceled;
                break;
        }
        engine::MainThreadQueue::Post([done, r] { done(r); });
    }
    void ActivateAsync(std::function<void(bool)> done) override {
        ++activateCount;
        const bool changed = active_ != fetched_;
        active_ = fetched_;
        engine::MainThreadQueue::Post([done, changed] { done(changed); });
    }
    rcplatform::ConfigInfo Info() const override { return info_; }
    rcplatform::ConfigValue GetValue(const std::string& key) const override {
        if (auto it = active_.find(key); it != active_.end()) return {it->second, rcplatform::ValueSource::RemoteValue};
        if (auto it = defaults_.find(key); it != defaults_.end())
            return {it->second, rcplatform::ValueSource::DefaultValue};
        return {};
    }
    void GetInstallationIdAsync(std::function<void(const rcplatform::TaskResult&)> done) override {
        rcplatform::TaskResult r;
        r.value = installationId;
        engine::MainThreadQueue::Post([done, r] { done(r); });
    }

    // Values activated by an earlier run or fetch (e.g. an older activated
    // config while the latest fetch failed).
    void SetActive(std::map<std::string, std::string> values) { active_ = std::move(values); }

private:
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    rcplatform::ConfigInfo info_;
};

}  // namespace sdktest
