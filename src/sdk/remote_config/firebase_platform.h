#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// What the remote-config side of the SDK needs from the Firebase platform:
// the dependency check, remote-config defaults, fetch, activate, fetch
// information, values by key, and the installation id. Every completion
// callback runs on the main thread.
namespace rcplatform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* ToString(DependencyStatus status);

// How an asynchronous platform task ended.
enum class TaskStatus { Completed, Faulted, Canceled };

// An error carried by a faulted task; `firebase` marks the platform's own
// errors, which have a code.
struct TaskError {
    bool firebase = true;
    int code = 0;
    std::string message;
};

struct TaskResult {
    TaskStatus status = TaskStatus::Completed;
    std::vector<TaskError> errors;
    std::string value;  // the installation id for that request
};

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    // Milliseconds since the epoch.
    uint64_t throttledEndTime = 0;
    uint64_t fetchTime = 0;
};

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

// One config value: its text and where it came from, with the platform's
// conversions. A failed conversion gives 0 / 0.0 / false.
struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::StaticValue;

    const std::string& StringValue() const { return text; }
    int64_t LongValue() const;
    double DoubleValue() const;
    bool BooleanValue() const;
};

// A default handed to remote config.
using DefaultValue = std::variant<std::string, int64_t, double, bool>;

class IFirebasePlatform {
public:
    virtual ~IFirebasePlatform() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetDefaults(const std::map<std::string, DefaultValue>& defaults) = 0;
    virtual void FetchAsync(uint64_t cacheExpirationSeconds, std::function<void(const TaskResult&)> done) = 0;
    virtual void ActivateAsync(std::function<void(bool activated)> done) = 0;
    virtual ConfigInfo Info() const = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    virtual void GetInstallationIdAsync(std::function<void(const TaskResult&)> done) = 0;
};

// The platform in use. Without one set, an offline platform answers:
// dependencies available, every fetch fails, values come from the defaults.
class FirebasePlatform {
public:
    static IFirebasePlatform& Get();
    static void Set(std::shared_ptr<IFirebasePlatform> platform);
};

}  // namespace rcplatform
