// The analytics front end of FireBaseController.
#include <charconv>

#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/time.h"
#include "platform/firebase/analytics_service.h"
#include "platform/firebase/crashlytics_service.h"
#include "sdk/remote_config/fire_base_controller.h"

namespace remote_config {

namespace {

namespace names = firebase::analytics_names;

// The engine time in seconds, in its shortest form.
std::string TimeText() {
    // The shortest form of a floating-point number fits well within 32 characters. to_chars writes
    // no terminating zero, so the string is built from the range ending at r.ptr.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, engine::Time::time());
    return std::string(buf, r.ptr);
}

// False, with the not-ready error line, while the dependencies are not
// available. `spaced` forms put a space between the text and the time.
bool Available(bool spaced) {
    // A caller that gets false must return without sending. Nothing is queued, so an event logged
    // before the dependency check succeeds is lost.
    if (FireBaseController::DependencyStatusAvailable) return true;
    // At 12.5 seconds the spaced form ends in "event 12.5" and the other in "event12.5".
    engine::Log::Error(std::string(spaced ? "Firebase Not ready to log event " : "Firebase Not ready to log event") +
                       TimeText());
    return false;
}

// Makes no availability check of its own; each caller has to do that first.
void Send(const std::string& name, const std::vector<firebase::AnalyticsParameter>& parameters) {
    firebase::Analytics::Instance().LogEvent(name, parameters);
}

// Works for any record whose Param can be tested and dereferenced. Records with an empty Param are
// skipped and the rest keep their order, so three records with one empty give two parameters.
template <class Record>
std::vector<firebase::AnalyticsParameter> ParamsOf(const std::vector<Record>& list) {
    std::vector<firebase::AnalyticsParameter> out;
    for (const auto& p : list)
        if (p.Param) out.push_back(*p.Param);
    return out;
}

}  // namespace

void FireBaseController::LogEvent(const std::string& name) {
    if (!Available(true)) return;
    Send(name, {});
}

void FireBaseController::LogEvent(kernel::EventNameEnum name) {
    if (!Available(true)) return;
    Send(ToString(name), {});
}

// Differs from LogEvent(name) only in the error line, which has no space before the time.
void FireBaseController::LogEventName(const std::string& name) {
    if (!Available(false)) return;
    Send(name, {});
}

void FireBaseController::LogEvent(const std::string& name, const std::string& paramName, const std::string& value) {
    if (!Available(true)) return;
    Send(name, {firebase::AnalyticsParameter(paramName, value)});
}

void FireBaseController::LogEvent(const std::string& name, const std::string& paramName, const char* value) {
    // A null value becomes an empty text, because building a std::string from null is undefined.
    // The explicit std::string also selects the string overload; passing the pointer on would call
    // this same function again without end.
    LogEvent(name, paramName, std::string(value ? value : ""));
}

void FireBaseController::LogEvent(const std::string& name, const std::string& paramName, int value) {
    if (!Available(false)) return;
    // Widening to 64 bits keeps every int value exact.
    Send(name, {firebase::AnalyticsParameter(paramName, static_cast<int64_t>(value))});
}

void FireBaseController::LogEvent(const std::string& name, const std::string& paramName, float value) {
    if (!Available(false)) return;
    // The conversion is exact, but it exposes the float's own rounding: 0.1f goes out as about
    // 0.10000000149.
    Send(name, {firebase::AnalyticsParameter(paramName, static_cast<double>(value))});
}

void FireBaseController::LogEvent(const std::string& name, const firebase::AnalyticsParameter& parameter) {
    if (!Available(false)) return;
    Send(name, {parameter});
}

void FireBaseController::LogEvent(const std::string& name,
                                  const std::vector<firebase::AnalyticsParameter>& parameters) {
    if (!Available(false)) return;
    Send(name, parameters);
}

void FireBaseController::LogEvent(const std::string& name, const kernel::LogParameter& parameter) {
    // This form drops silently.
    if (!DependencyStatusAvailable) return;
    std::vector<firebase::AnalyticsParameter> params;
    if (parameter.Param) params.push_back(*parameter.Param);
    // Sent even when the record had no Param; the event then goes out without parameters.
    Send(name, params);
}

void FireBaseController::LogEvent(const std::string& name, const std::vector<kernel::LogParameter>& parameters) {
    if (!Available(false)) return;
    // Empty records only shorten the list; if all are empty, the event is still sent with no
    // parameters.
    Send(name, ParamsOf(parameters));
}

void FireBaseController::LogEvent(kernel::EventNameEnum name, const std::vector<kernel::LogParameter>& parameters) {
    if (!Available(false)) return;
    Send(ToString(name), ParamsOf(parameters));
}

void FireBaseController::SetScreenView(const std::string& screenName, const std::string& screenClass) {
    if (!Available(false)) return;
    Send(names::kEventScreenView, {{names::kParameterScreenName, screenName}, {names::kParameterScreenClass, screenClass}});
}

void FireBaseController::EventEarnVirtualCurrency(const std::string& currency, int amount,
                                                  const std::string& placement) {
    if (!Available(false)) return;
    Send(names::kEventEarnVirtualCurrency, {{names::kParameterValue, static_cast<int64_t>(amount)},
                                            {names::kParameterVirtualCurrencyName, currency},
                                            {"placement", placement}});
}

void FireBaseController::EventSpendVirtualCurrency(const std::string& itemName, int amount,
                                                   const std::string& currency, const std::string& placement) {
    if (!Available(false)) return;
    // The amount keeps the sign it was given: spending 50 sends 50, and the event name is what
    // tells it from an earning.
    Send(names::kEventSpendVirtualCurrency, {{names::kParameterItemName, itemName},
                                             {names::kParameterValue, static_cast<int64_t>(amount)},
                                             {names::kParameterVirtualCurrencyName, currency},
                                             {"placement", placement}});
}

void FireBaseController::EventLevelUp(const std::string& character, int level) {
    if (!Available(false)) return;
    Send(names::kEventLevelUp,
         {{names::kParameterCharacter, character}, {names::kParameterLevel, static_cast<int64_t>(level)}});
}

void FireBaseController::SetUserProperty(const std::string& name, const std::string& value) {
    firebase::Analytics::Instance().SetUserProperty(name, value);
}

// Both services sit behind the same check, so a call made too early sets the id in neither and has
// to be repeated once the dependencies are available.
void FireBaseController::SetUserId(const std::string& id) {
    if (!Available(false)) return;
    firebase::Analytics::Instance().SetUserId(id);
    firebase::Crashlytics::Instance().SetUserId(id);
}

void FireBaseController::SetUserLevel(int level, const std::string& mode) {
    // The preferences are written before the availability check, so UserPropertyLevel and
    // UserPropertyMode return the new values even when analytics is not ready. For example, level
    // 7 with an empty mode stores 7 and "classic", and only the level "7" is sent as a user
    // property.
    engine::PlayerPrefs::SetInt("user_property_level", level);
    engine::PlayerPrefs::SetString("user_property_mode", mode.empty() ? std::string("classic") : mode);
    // SetUserProperty does not check availability itself, so the check is made here. The else
    // branch does not keep the property for later sending.
    if (DependencyStatusAvailable) {
        SetUserProperty("level", std::to_string(level));
    } else {
        engine::Log::Error("Firebase Not ready to log event" + TimeText());
    }
}

void FireBaseController::LogCrash(const std::string& message) {
    if (!Available(false)) return;
    firebase::Crashlytics::Instance().Log(message);
}

void FireBaseController::LogCrashException(const std::string& error) {
    if (!Available(false)) return;
    // The exception name is fixed, so the error text is what distinguishes one report from
    // another.
    firebase::Crashlytics::Instance().LogException("Exception", error);
}

std::vector<kernel::LogParameter> FireBaseController::GetAdmobParameter(int step,
                                                                        const std::vector<kernel::LogParameter>& input,
                                                                        kernel::AdTypeLog adType) const {
    if (!customTrackingScript) return input;
    // The hook's result replaces the input rather than being merged with it, so an override that
    // returns only its own parameters drops the adapter's.
    return customTrackingScript->GetAdmobLog(step, input, adType);
}

}  // namespace remote_config
