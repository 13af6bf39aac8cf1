#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/firebase/firebase_types.h"
#include "platform/services/services_registry.h"

namespace firebase {

// How the local Firebase behaves in this run: from the "firebase" section of
// the services file, the command line (--remote-config) and the app.
struct LocalFirebaseSettings {
    enum class FetchOutcome { Success, Failure, Throttled, Never };

    DependencyStatus dependencyStatus = DependencyStatus::Available;
    double dependencyDelaySeconds = 0;

    // Success reads the remote values; Failure and Throttled fail every fetch
    // on purpose; Never leaves every fetch pending.
    FetchOutcome fetchOutcome = FetchOutcome::Success;
    double fetchDelaySeconds = 0;
    // Throttled: fetches are refused until this Unix time (ms), or, when 0,
    // for throttleSeconds after each refused fetch.
    int64_t throttleEndMs = 0;
    double throttleSeconds = 3600;

    // The remote values: given inline, or read from a file path or an http(s)
    // address. With neither, a fetch fails as it would offline.
    std::optional<std::map<std::string, std::string>> remoteValues;
    std::string remoteSource;
    double fetchTimeoutSeconds = 10;
    size_t maxRemoteBytes = 1024u * 1024u;

    bool installationsFail = false;
    std::string installationId;  // fixed id; empty: made once and kept in dataDir
    std::string dataDir;         // empty: nothing kept on disk

    // Headless runs: at the frame a fetch is due the main thread waits for
    // its worker (at most DelayedDelivery::kMaxHoldSeconds), so a quick
    // answer always lands in the same frame.
    bool deliverOnTime = false;
    // Unix time in ms; the system clock when empty.
    std::function<int64_t()> clockMs;

    int64_t NowMs() const { return NowMs(clockMs); }
    static int64_t NowMs(const std::function<int64_t()>& clock);
    // --remote-config PATH_OR_URL: the given source replaces whatever the
    // services file said (a relative path is taken from the working folder).
    void UseRemoteConfigArgument(const std::string& pathOrUrl);
};

// Registers the "firebase" section, which fills `target` when a services
// file is applied. Members (all optional):
//   "dependency_status": "available" | "unavailable" | a status name
//   "dependency_delay_seconds": number, 0 to a year
//   "fetch": "success" | "failure" | "throttled" | "never"
//   "fetch_delay_seconds", "throttle_seconds": number, 0 to a year
//   "fetch_timeout_seconds": number, 0.001 to 3600
//   "throttle_end_ms": integer Unix time
//   "values": {"key": "text", ...}  or  "source": "path or http(s) address"
//   "installations": "success" | "failure",  "installation_id": text
// `target` must outlive the registry's Apply.
void RegisterFirebaseSection(services::ServicesRegistry& registry, LocalFirebaseSettings* target);

}  // namespace firebase
