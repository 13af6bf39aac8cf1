#pragma once
#include <list>
#include <map>
#include <memory>
#include <optional>
#ifdef BP_NO_THREADS
#include "platform/net/http_client.h"
#else
#include <thread>
#endif

#include "platform/firebase/local_firebase_settings.h"
#include "platform/firebase/remote_config_backend.h"

namespace firebase {

// Remote config that really works, locally: the remote values are a JSON
// object of key -> text read from a file or fetched over http(s) (see
// LocalFirebaseSettings). A fetch reads its source on a worker thread; the
// completion reaches the main thread through the main-thread queue, no
// earlier than the configured fetch delay. Without a source, or with the
// simulated network off, a fetch fails as it would offline. A source that
// answers anything but an object of texts fails the fetch with one log line;
// the values fetched before stay.
class LocalRemoteConfig : public IRemoteConfigBackend {
public:
    explicit LocalRemoteConfig(LocalFirebaseSettings settings);
    // Stops waiting workers; completions not yet delivered are dropped.
    ~LocalRemoteConfig() override;
    LocalRemoteConfig(const LocalRemoteConfig&) = delete;
    LocalRemoteConfig& operator=(const LocalRemoteConfig&) = delete;

    void SetDefaultsAsync(const DefaultsMap& defaults, std::function<void(TaskResult)> done = {}) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskResult)> done) override;
    void ActivateAsync(std::function<void(TaskResult, bool activated)> done = {}) override;
    ConfigInfo Info() const override;
    ConfigValue GetValue(std::string_view key) const override;
    std::vector<std::string> Keys() const override;

    const LocalFirebaseSettings& settings() const { return settings_; }

private:
    struct State {
        std::map<std::string, std::string> defaults;
        std::map<std::string, std::string> active;
        std::optional<std::map<std::string, std::string>> fetched;  // waiting for activation
        ConfigInfo info;
    };
    struct Job;
    void Finish(const std::shared_ptr<Job>& job, std::function<void(TaskResult)> done);
    void ReapWorkers();

    LocalFirebaseSettings settings_;
    std::shared_ptr<State> state_;
    struct Worker {
#ifndef BP_NO_THREADS
        std::thread thread;
#endif
        std::shared_ptr<Job> job;
    };
    std::list<Worker> workers_;
#ifdef BP_NO_THREADS
    net::HttpClient http_;
#endif
};

}  // namespace firebase
