/*
 * Imitates remote config in memory under a test's control. A fetch stays pending until a
 * completing call or CancelFetch answers it; success copies remote_ into fetched_, and
 * ActivateAsync then moves that into active_, where GetValue looks before the defaults. Defaults
 * and activation take effect inside the call, with their callbacks posted to the main-thread
 * queue, whereas fetch callbacks run directly inside the completing call.
 */
#include "platform/firebase/fake_remote_config.h"

#include <set>

#include "platform/engine/main_thread_queue.h"

namespace firebase {

void FakeRemoteConfig::SetDefaultsAsync(const DefaultsMap& defaults, std::function<void(TaskResult)> done) {
    ++setDefaultsCount_;
    lastDefaults_ = defaults;
    // New defaults replace the old set, so keys missing from the new map are gone.
    defaults_.clear();
    for (const auto& [key, value] : defaults) defaults_[key] = DefaultValueText(value);
    if (done) engine::MainThreadQueue::Post([done = std::move(done)] { done(TaskResult::Completed()); });
}

void FakeRemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(TaskResult)> done) {
    ++fetchCount_;
    lastCacheExpiration_ = cacheExpirationSeconds;
    info_.lastFetchStatus = LastFetchStatus::Pending;
    pending_.push_back(std::move(done));
}

void FakeRemoteConfig::ActivateAsync(std::function<void(TaskResult, bool)> done) {
    ++activateCount_;
    bool activated = false;
    if (fetched_) {
        // The whole active set is replaced, so a key absent from the fetched values falls back to
        // its default. fetched_ is then reset, and a second activation without a new fetch reports
        // false.
        active_ = std::move(*fetched_);
        fetched_.reset();
        activated = true;
    }
    if (done) engine::MainThreadQueue::Post([done = std::move(done), activated] { done(TaskResult::Completed(), activated); });
}

ConfigValue FakeRemoteConfig::GetValue(std::string_view key) const {
    const std::string k(key);
    if (auto it = active_.find(k); it != active_.end()) return ConfigValue(k, it->second, ValueSource::RemoteValue);
    if (auto it = defaults_.find(k); it != defaults_.end()) return ConfigValue(k, it->second, ValueSource::DefaultValue);
    return ConfigValue(k, "", ValueSource::StaticValue);
}

std::vector<std::string> FakeRemoteConfig::Keys() const {
    std::set<std::string> keys;
    for (const auto& [k, v] : defaults_) keys.insert(k);
    for (const auto& [k, v] : active_) keys.insert(k);
    return {keys.begin(), keys.end()};
}

bool FakeRemoteConfig::CompleteFetch(TaskResult task, ConfigInfo info) {
    if (pending_.empty()) return false;
    auto done = std::move(pending_.front());
    pending_.pop_front();
    // The queue and info_ are updated before the callback runs, so it can read the new status or
    // start another fetch, which joins the end of the queue.
    info_ = info;
    if (done) done(std::move(task));
    return true;
}

bool FakeRemoteConfig::CompleteFetchSuccess() {
    // Checked here as well as in CompleteFetch, because fetched_ must stay untouched when no fetch
    // is waiting.
    if (pending_.empty()) return false;
    fetched_ = remote_;
    ConfigInfo info = info_;
    info.lastFetchStatus = LastFetchStatus::Success;
    info.fetchTimeMs = nowMs_;
    return CompleteFetch(TaskResult::Completed(), info);
}

bool FakeRemoteConfig::CompleteFetchFailure() {
    ConfigInfo info = info_;
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.lastFetchFailureReason = FetchFailureReason::Error;
    return CompleteFetch(TaskResult::Faulted(kErrorFetchFailed, "fetch failed"), info);
}

bool FakeRemoteConfig::CompleteFetchThrottled(int64_t endMs) {
    ConfigInfo info = info_;
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.lastFetchFailureReason = FetchFailureReason::Throttled;
    info.throttledEndTimeMs = endMs;
    return CompleteFetch(TaskResult::Faulted(kErrorThrottled, "fetch throttled"), info);
}

bool FakeRemoteConfig::CancelFetch() { return CompleteFetch(TaskResult::Canceled(), info_); }

}  // namespace firebase
