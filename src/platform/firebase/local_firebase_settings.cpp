/*
 * Turns the "firebase" section of the services file into settings that the rest of the local
 * Firebase reads. The registered handler copies the current settings, lets ApplySection check and
 * set one member after another on the copy, and stores the copy only when no problem came back.
 * Remote values have two possible origins, inline values or a source, and both the section and the
 * command-line argument clear the one they do not set.
 */
#include "platform/firebase/local_firebase_settings.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/firebase/remote_values_source.h"

namespace firebase {
namespace {
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Matching ignores case. Plain "unavailable" becomes UnavailableOther; any other text is compared
// with the name of each status. The loop counts from 0 to UnavailableOther, so the enum must stay
// contiguous and keep that entry last, or later entries would not be recognised.
std::optional<DependencyStatus> ParseDependency(const std::string& text) {
    const std::string t = Lower(text);
    if (t == "available") return DependencyStatus::Available;
    if (t == "unavailable") return DependencyStatus::UnavailableOther;
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
        auto s = static_cast<DependencyStatus>(i);
        if (t == Lower(DependencyStatusName(s))) return s;
    }
    return std::nullopt;
}

// Longest delay any member may ask for: a year. Beyond it a conversion to
// milliseconds would soon leave the 64-bit range.
constexpr double kMaxDelaySeconds = 365.0 * 24 * 3600;
// A fetch timeout: at least 1 ms (below it the http client would round to
// 0, which means no timeout at all), at most an hour.
constexpr double kMinTimeoutSeconds = 0.001;
constexpr double kMaxTimeoutSeconds = 3600;

// The default stream format drops trailing zeros, so the limits read 0.001 and 3600 in messages,
// where std::to_string would print 3600.000000. It keeps six significant digits, so the one-year
// limit reads 3.1536e+07.
std::string Plain(double v) {
    std::ostringstream text;
    text << v;
    return text.str();
}

// Returns the problem text, or nothing after storing the number. `out` stays untouched on failure.
// The range test is written as a negated "inside" check so that a NaN, which fails every
// comparison, is refused too.
std::optional<std::string> Seconds(const json::JsonValue& v, const std::string& key, double& out, double min = 0,
                                   double max = kMaxDelaySeconds) {
    if (!v.IsNumber() || !(v.AsDouble() >= min && v.AsDouble() <= max))
        return key + " must be a number of seconds from " + Plain(min) + " to " + Plain(max) + ", not " + v.Dump();
    out = v.AsDouble();
    return std::nullopt;
}

// Stops at the first bad member and returns its message; members before it are already set in `s`,
// which is why the caller passes a copy.
std::optional<std::string> ApplySection(const json::JsonValue& section, const services::SectionContext& context,
                                        LocalFirebaseSettings& s) {
    if (!section.IsObject()) return "must be an object";
    bool haveValues = false, haveSource = false;
    for (size_t i = 0; i < section.Size(); ++i) {
        const std::string& key = section.Keys()[i];
        const json::JsonValue& v = section.Items()[i];
        std::optional<std::string> problem;
        if (key == "dependency_status") {
            auto status = v.IsString() ? ParseDependency(v.AsString()) : std::nullopt;
            if (!status) return "dependency_status must be \"available\", \"unavailable\" or a status name, not " + v.Dump();
            s.dependencyStatus = *status;
        } else if (key == "dependency_delay_seconds") {
            problem = Seconds(v, key, s.dependencyDelaySeconds);
        } else if (key == "fetch") {
            const std::string t = Lower(v.AsString());
            if (t == "success") s.fetchOutcome = LocalFirebaseSettings::FetchOutcome::Success;
            else if (t == "failure") s.fetchOutcome = LocalFirebaseSettings::FetchOutcome::Failure;
            else if (t == "throttled") s.fetchOutcome = LocalFirebaseSettings::FetchOutcome::Throttled;
            else if (t == "never") s.fetchOutcome = LocalFirebaseSettings::FetchOutcome::Never;
            else return "fetch must be \"success\", \"failure\", \"throttled\" or \"never\", not " + v.Dump();
        } else if (key == "fetch_delay_seconds") {
            problem = Seconds(v, key, s.fetchDelaySeconds);
        } else if (key == "fetch_timeout_seconds") {
            problem = Seconds(v, key, s.fetchTimeoutSeconds, kMinTimeoutSeconds, kMaxTimeoutSeconds);
        } else if (key == "throttle_seconds") {
            problem = Seconds(v, key, s.throttleSeconds);
        } else if (key == "throttle_end_ms") {
            // Zero is accepted and leaves throttle_seconds in charge, because the fetch uses this
            // end time only when it is above zero.
            if (!v.IsInteger() || v.AsInt64(-1) < 0) return "throttle_end_ms must be a whole Unix time in milliseconds, not " + v.Dump();
            s.throttleEndMs = v.AsInt64();
        } else if (key == "values") {
            // Inline values pass the same check as fetched ones, so a single value that is not
            // text rejects the section now instead of failing a later fetch.
            RemoteValuesResult values = RemoteValuesSource::FromJsonValue(v);
            if (!values.ok) return "values: " + values.error;
            s.remoteValues = std::move(values.values);
            haveValues = true;
        } else if (key == "source") {
            if (!v.IsString() || v.AsString().empty()) return "source must be a file path or an http(s) address, not " + v.Dump();
            s.remoteSource = RemoteValuesSource::Resolve(v.AsString(), context.baseDir);
            haveSource = true;
        } else if (key == "installations") {
            const std::string t = Lower(v.AsString());
            if (t != "success" && t != "failure") return "installations must be \"success\" or \"failure\", not " + v.Dump();
            s.installationsFail = t == "failure";
        } else if (key == "installation_id") {
            if (!v.IsString() || v.AsString().empty()) return "installation_id must be a non-empty text, not " + v.Dump();
            s.installationId = v.AsString();
        } else {
            // An unknown member only warns, so the remaining members still take effect.
            context.Warn("unknown setting \"" + key + "\" ignored");
        }
        if (problem) return problem;
    }
    // Tested after the loop because the two members may come in either order.
    if (haveValues && haveSource) return "give either values or source, not both";
    // The copy may carry an origin set earlier. A fetch looks at inline values before the source,
    // so values left over here would hide a newly given source.
    if (haveValues) s.remoteSource.clear();
    if (haveSource) s.remoteValues.reset();
    return std::nullopt;
}
}  // namespace

// Static, so that a delayed completion can read the time from a copied clock without holding the
// settings.
int64_t LocalFirebaseSettings::NowMs(const std::function<int64_t()>& clock) {
    if (clock) return clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void LocalFirebaseSettings::UseRemoteConfigArgument(const std::string& pathOrUrl) {
    std::error_code ec;
    // The error_code overload does not throw. If the working folder cannot be read it yields an
    // empty path, and Resolve then leaves a relative path relative.
    remoteSource = RemoteValuesSource::Resolve(pathOrUrl, std::filesystem::current_path(ec));
    remoteValues.reset();
}

void RegisterFirebaseSection(services::ServicesRegistry& registry, LocalFirebaseSettings* target) {
    registry.Register("firebase", [target](const json::JsonValue& section, const services::SectionContext& context) {
        // Settle everything on a copy so a bad section leaves no half-applied state.
        LocalFirebaseSettings copy = *target;
        auto problem = ApplySection(section, context, copy);
        if (!problem) *target = std::move(copy);
        return problem;
    });
}

}  // namespace firebase
