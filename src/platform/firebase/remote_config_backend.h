#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/firebase/config_value.h"
#include "platform/firebase/firebase_types.h"

namespace firebase {

// What the SDK's remote-config controller needs of Firebase Remote Config.
// Main thread only. Completions run on the main thread (delivered through
// the main-thread queue), never inside the call that started them.
//
// Values: the activated remote values first, then the defaults, then the
// static value. Fetched values wait for ActivateAsync before lookups see them.
class IRemoteConfigBackend {
public:
    virtual ~IRemoteConfigBackend() = default;

    // Replaces the defaults. They take effect at once, so callers need not
    // wait; `done`, when given, reports completion.
    virtual void SetDefaultsAsync(const DefaultsMap& defaults, std::function<void(TaskResult)> done = {}) = 0;

    // Fetches the remote values. A cache expiration of zero always goes to
    // the source; otherwise values fetched less than that many seconds ago
    // are reused. When `done` runs, Info() already describes the outcome:
    // success, or failure with reason Error or Throttled (and the throttle
    // end time). A fetch may never complete (`done` is then never called).
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskResult)> done) = 0;

    // Makes the last fetched values the active ones. They take effect at once;
    // `done` gets true when fetched values were activated, false when they
    // were already active (or nothing was fetched).
    virtual void ActivateAsync(std::function<void(TaskResult, bool activated)> done = {}) = 0;

    virtual ConfigInfo Info() const = 0;
    virtual ConfigValue GetValue(std::string_view key) const = 0;
    // Every key with a default or an active remote value, sorted.
    virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace firebase
