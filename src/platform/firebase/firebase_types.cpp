/*
 * Turns the Firebase enums, default values and timestamps into text. The functions keep no state,
 * and the enum names are string literals, so callers may hold the returned pointers for good.
 */
#include "platform/firebase/firebase_types.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace firebase {

// The switch has no default, so a compiler can warn when an enumerator lacks a name; the return
// after it covers a value cast from outside the enum.
const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success: return "Success";
        case LastFetchStatus::Failure: return "Failure";
        case LastFetchStatus::Pending: return "Pending";
    }
    return "Pending";
}

const char* FetchFailureReasonName(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid: return "Invalid";
        case FetchFailureReason::Throttled: return "Throttled";
        case FetchFailureReason::Error: return "Error";
    }
    return "Invalid";
}

const char* ValueSourceName(ValueSource source) {
    switch (source) {
        case ValueSource::StaticValue: return "StaticValue";
        case ValueSource::DefaultValue: return "DefaultValue";
        case ValueSource::RemoteValue: return "RemoteValue";
    }
    return "StaticValue";
}

// Visits whichever alternative is held. NaN and infinities are spelled out by hand; finite doubles
// go through to_chars, which ignores the locale, so 0.5 gives "0.5" and 3.0 gives "3".
std::string DefaultValueText(const DefaultValue& value) {
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(double d) const {
            if (std::isnan(d)) return "NaN";
            if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
            char buf[64];
            auto res = std::to_chars(buf, buf + sizeof buf, d);  // shortest text that reads back the same
            // to_chars writes no terminating zero, so the end of the text comes from res.ptr.
            return std::string(buf, res.ptr);
        }
    };
    return std::visit(Visitor{}, value);
}

// Whole-second division drops the milliseconds: 1700000000999 becomes 1700000000 and prints as
// 2023-11-14 22:13:20 UTC. gmtime_r fills the local tm, so concurrent calls share no buffer.
std::string FormatUtcTime(int64_t unixMs) {
    std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

}  // namespace firebase
