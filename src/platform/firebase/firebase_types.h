#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace firebase {

// Result of the platform's dependency check.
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
const char* DependencyStatusName(DependencyStatus status);

// How an asynchronous operation ended.
enum class TaskStatus { Completed, Faulted, Canceled };

// Error codes carried by faulted tasks.
constexpr int kErrorFetchFailed = 1;
constexpr int kErrorThrottled = 2;
constexpr int kErrorInstallations = 3;

struct FirebaseError {
    int code = 0;
    std::string message;
};

struct TaskResult {
    TaskStatus status = TaskStatus::Completed;
    std::vector<FirebaseError> errors;  // the inner errors of a faulted task

    bool IsCompleted() const { return status == TaskStatus::Completed; }
    bool IsFaulted() const { return status == TaskStatus::Faulted; }
    bool IsCanceled() const { return status == TaskStatus::Canceled; }
    static TaskResult Completed() { return {}; }
    static TaskResult Faulted(int code, std::string message) {
        return {TaskStatus::Faulted, {FirebaseError{code, std::move(message)}}};
    }
    static TaskResult Canceled() { return {TaskStatus::Canceled, {}}; }
};

// Outcome of the most recent fetch, as the remote-config info reports it.
// Pending also stands for "no fetch has finished yet".
enum class LastFetchStatus { Success, Failure, Pending };
const char* LastFetchStatusName(LastFetchStatus status);

enum class FetchFailureReason { Invalid, Throttled, Error };
const char* FetchFailureReasonName(FetchFailureReason reason);

struct ConfigInfo {
    int64_t fetchTimeMs = 0;  // Unix time of the last successful fetch, 0 when none
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    int64_t throttledEndTimeMs = 0;  // Unix time until which fetches are refused
};

// Where a value came from: nowhere (the static empty value), the defaults
// handed over by the app, or the activated remote values.
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };
const char* ValueSourceName(ValueSource source);

// One default as the app hands it over; kept as text by the backend
// (booleans become "True"/"False", numbers their decimal text).
using DefaultValue = std::variant<std::string, int64_t, double, bool>;
using DefaultsMap = std::vector<std::pair<std::string, DefaultValue>>;
std::string DefaultValueText(const DefaultValue& value);

// "2026-12-23 11:45:08 UTC" for a Unix time in milliseconds.
std::string FormatUtcTime(int64_t unixMs);

}  // namespace firebase
