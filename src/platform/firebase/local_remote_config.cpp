/*
 * Serves remote config from three maps in a shared State: defaults, active values, and fetched
 * values that wait until ActivateAsync moves them over. FetchAsync settles what a fetch will meet
 * and puts the answer in a Job, at once or from a worker; Finish then schedules a delivery that
 * reads the Job and updates State on the main thread. Workers touch only their Job, so State needs
 * no lock. Deliveries hold State weakly, so destroying the backend drops them.
 */
#include "platform/firebase/local_remote_config.h"

#include <atomic>
#include <set>
#ifndef BP_NO_THREADS
#include <chrono>
#include <condition_variable>
#include <mutex>
#endif

#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/firebase/remote_values_source.h"
#include "platform/net/network.h"
#include "platform/services/delayed_delivery.h"

namespace firebase {

// One fetch between the main thread and its worker (in a build without
// threads, the page's answer).
struct LocalRemoteConfig::Job {
#ifdef BP_NO_THREADS
    bool done = false;
    RemoteValuesResult result;
    std::atomic<bool> cancel{false};

    bool Ready() const { return done; }
    void Complete(RemoteValuesResult r) {
        result = std::move(r);
        done = true;
    }
    RemoteValuesResult Take() { return std::move(result); }
#else
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    RemoteValuesResult result;
    // Atomic because the main thread sets it while the worker may be reading it inside Load,
    // without taking the mutex.
    std::atomic<bool> cancel{false};

    bool Ready() {
        std::lock_guard lock(mutex);
        return done;
    }
    // Returns false when the time runs out first. The predicate covers a Complete that came before
    // the wait, whose notification would otherwise be missed.
    bool WaitFor(double seconds) {
        std::unique_lock lock(mutex);
        return cv.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return done; });
    }
    void Complete(RemoteValuesResult r) {
        {
            std::lock_guard lock(mutex);
            result = std::move(r);
            done = true;
        }
        // Notified after the lock is released, so a woken waiter need not block on the mutex
        // again.
        cv.notify_all();
    }
    // Moves the result out, so it gives the values once only; call it after Ready has returned
    // true.
    RemoteValuesResult Take() {
        std::lock_guard lock(mutex);
        return std::move(result);
    }
#endif
};

LocalRemoteConfig::LocalRemoteConfig(LocalFirebaseSettings settings)
    : settings_(std::move(settings)), state_(std::make_shared<State>()) {}

// Cancels every job before joining any, so the workers wind down side by side and not one after
// another. The joins still block until each Load returns.
LocalRemoteConfig::~LocalRemoteConfig() {
    for (auto& w : workers_) w.job->cancel.store(true);
#ifndef BP_NO_THREADS
    for (auto& w : workers_) w.thread.join();
#endif
}

// Joins only workers whose job is done. Such a thread has nothing left but to notify and return,
// so the main thread hardly waits; busy ones stay for a later fetch or the destructor.
void LocalRemoteConfig::ReapWorkers() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->job->Ready()) {
#ifndef BP_NO_THREADS
            it->thread.join();
#endif
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void LocalRemoteConfig::SetDefaultsAsync(const DefaultsMap& defaults, std::function<void(TaskResult)> done) {
    state_->defaults.clear();
    // A key listed twice keeps its last value.
    for (const auto& [key, value] : defaults) state_->defaults[key] = DefaultValueText(value);
    if (done) engine::MainThreadQueue::Post([done = std::move(done)] { done(TaskResult::Completed()); });
}

void LocalRemoteConfig::ActivateAsync(std::function<void(TaskResult, bool)> done) {
    bool activated = false;
    if (state_->fetched) {
        state_->active = std::move(*state_->fetched);
        // A moved-from optional still holds a value, so without this reset a second activation
        // would replace the active values with the emptied map and report true.
        state_->fetched.reset();
        activated = true;
    }
    if (done) engine::MainThreadQueue::Post([done = std::move(done), activated] { done(TaskResult::Completed(), activated); });
}

ConfigInfo LocalRemoteConfig::Info() const { return state_->info; }

ConfigValue LocalRemoteConfig::GetValue(std::string_view key) const {
    const std::string k(key);
    if (auto it = state_->active.find(k); it != state_->active.end()) return ConfigValue(k, it->second, ValueSource::RemoteValue);
    if (auto it = state_->defaults.find(k); it != state_->defaults.end()) return ConfigValue(k, it->second, ValueSource::DefaultValue);
    return ConfigValue(k, "", ValueSource::StaticValue);
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
    // The set merges keys present in both maps and yields them sorted.
    std::set<std::string> keys;
    for (const auto& [k, v] : state_->defaults) keys.insert(k);
    for (const auto& [k, v] : state_->active) keys.insert(k);
    return {keys.begin(), keys.end()};
}

void LocalRemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(TaskResult)> done) {
    using Outcome = LocalFirebaseSettings::FetchOutcome;
    ReapWorkers();
    state_->info.lastFetchStatus = LastFetchStatus::Pending;
    if (settings_.fetchOutcome == Outcome::Never) return;  // stays pending for good

    auto job = std::make_shared<Job>();
    const int64_t now = settings_.NowMs();
    // A reference, so it shows the Pending status just set; fetchTimeMs still belongs to the last
    // successful fetch. With an expiration of 3600, values fetched 3,599,999 ms ago are reused and
    // those 3,600,000 ms old are not.
    const ConfigInfo& info = state_->info;

    // 1. Values fetched recently enough serve again, without the source.
    if (cacheExpirationSeconds > 0 && info.fetchTimeMs > 0 &&
        now - info.fetchTimeMs < static_cast<int64_t>(cacheExpirationSeconds * 1000.0) &&
        settings_.fetchOutcome == Outcome::Success) {
        RemoteValuesResult cached;
        cached.ok = true;
        job->Complete(std::move(cached));
        // The reuse path leaves fetchTimeMs and the fetched map alone, so the age keeps counting
        // from the real fetch.
        std::weak_ptr<State> weak = state_;
        services::DelayedDelivery::Schedule(0, nullptr, [weak, done = std::move(done)] {
            auto state = weak.lock();
            if (!state) return;
            state->info.lastFetchStatus = LastFetchStatus::Success;
            if (done) done(TaskResult::Completed());
        });
        return;
    }
    // 2. What the fetch will meet: a scripted outcome, no network, no source,
    //    inline values, or a file or address to read on a worker thread.
    if (settings_.fetchOutcome == Outcome::Failure) {
        // The empty error text keeps this deliberate failure out of the log; the task then says
        // "fetch failed".
        job->Complete({false, {}, ""});
    } else if (settings_.fetchOutcome == Outcome::Throttled) {
        job->Complete({false, {}, "throttled"});
    } else if (!net::Network::online()) {
        job->Complete({false, {}, "the network is not reachable"});
    } else if (settings_.remoteValues) {
        job->Complete({true, *settings_.remoteValues, ""});
    } else if (settings_.remoteSource.empty()) {
        job->Complete({false, {}, "no remote source is configured, so it fails as offline"});
    } else {
        Worker worker;
        worker.job = job;
#ifdef BP_NO_THREADS
        // The page fetches; its answer completes the job. A file is read at once.
        const std::string& source = settings_.remoteSource;
        const size_t maxBytes = settings_.maxRemoteBytes;
        if (RemoteValuesSource::IsAddress(source)) {
            http_.GetAsync(RemoteValuesSource::RequestFor(source, settings_.fetchTimeoutSeconds, maxBytes),
                           [job, source, maxBytes](net::HttpResponse response) {
                               job->Complete(RemoteValuesSource::FromResponse(source, response, maxBytes));
                           });
        } else {
            job->Complete(RemoteValuesSource::Load(source, settings_.fetchTimeoutSeconds, maxBytes, &job->cancel));
        }
#else
        // Copies the settings it needs and shares the job, so the thread never reads this object's
        // members.
        worker.thread = std::thread([job, source = settings_.remoteSource, timeout = settings_.fetchTimeoutSeconds,
                                     maxBytes = settings_.maxRemoteBytes] {
            job->Complete(RemoteValuesSource::Load(source, timeout, maxBytes, &job->cancel));
        });
#endif
        // Listed so that the destructor can cancel and join it. Jobs completed above without a
        // worker need no entry.
        workers_.push_back(std::move(worker));
    }
    // 3. The completion, on the main thread, once due and done.
    Finish(job, std::move(done));
}

// Builds the delivery closure and schedules it for when the fetch delay is over and the job is
// ready. The closure gets copies of the settings, since it may outlive this object.
void LocalRemoteConfig::Finish(const std::shared_ptr<Job>& job, std::function<void(TaskResult)> done) {
    using Outcome = LocalFirebaseSettings::FetchOutcome;
    std::weak_ptr<State> weak = state_;
    const LocalFirebaseSettings& s = settings_;
    const Outcome outcome = s.fetchOutcome;
    const int64_t throttleEnd = s.throttleEndMs;
    const double throttleSeconds = s.throttleSeconds;
    // The clock is read at delivery, from a copy of the settings' clock.
    auto clock = [clockMs = s.clockMs] { return LocalFirebaseSettings::NowMs(clockMs); };
    auto deliver = [weak, job, done = std::move(done), outcome, throttleEnd, throttleSeconds, clock] {
        // The locked pointer also keeps State alive through the call to done, even if that
        // callback destroys the backend.
        auto state = weak.lock();
        if (!state || job->cancel.load()) return;
        const int64_t now = clock();
        ConfigInfo& info = state->info;
        RemoteValuesResult result = job->Take();
        TaskResult task;
        if (outcome == Outcome::Throttled) {
            info.lastFetchStatus = LastFetchStatus::Failure;
            info.lastFetchFailureReason = FetchFailureReason::Throttled;
            // A fixed end time wins. Otherwise, with throttleSeconds 3600 and now 1700000000000,
            // the end is 1700003600000.
            info.throttledEndTimeMs = throttleEnd > 0 ? throttleEnd : now + static_cast<int64_t>(throttleSeconds * 1000.0);
            task = TaskResult::Faulted(kErrorThrottled, "fetch throttled until " + FormatUtcTime(info.throttledEndTimeMs));
        } else if (!result.ok) {
            // A failure leaves fetchTimeMs and any fetched values untouched, so earlier values can
            // still be activated or reused.
            info.lastFetchStatus = LastFetchStatus::Failure;
            info.lastFetchFailureReason = FetchFailureReason::Error;
            if (!result.error.empty()) engine::Log::Error("Remote config fetch failed: " + result.error);
            task = TaskResult::Faulted(kErrorFetchFailed, result.error.empty() ? "fetch failed" : result.error);
        } else {
            info.lastFetchStatus = LastFetchStatus::Success;
            info.fetchTimeMs = now;
            // Replaces values from an earlier fetch that were never activated; lookups don't
            // change until ActivateAsync.
            state->fetched = std::move(result.values);
            task = TaskResult::Completed();
        }
        // Runs last, so the callback already sees the new info and can activate the fetched values
        // straight away.
        if (done) done(task);
    };
    // Left empty unless deliverOnTime is set, in which case the scheduler may block on the job.
    std::function<bool(double)> wait;
#ifndef BP_NO_THREADS
    // Without threads nothing can be waited for: the answer is polled for.
    if (s.deliverOnTime) wait = [job](double seconds) { return job->WaitFor(seconds); };
#endif
    services::DelayedDelivery::Schedule(s.fetchDelaySeconds, [job] { return job->Ready(); }, std::move(deliver),
                                        std::move(wait));
}

}  // namespace firebase
