#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/firebase/analytics_parameter.h"

namespace firebase {

// The analytics service as the app uses it: events with parameters, user
// properties and the user id. Calls return at once; sending is the
// service's business.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // While collection is off, events and properties are dropped.
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
};

// Standard event and parameter names published by the analytics service.
namespace analytics_names {
inline constexpr const char* kEventScreenView = "screen_view";
inline constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
inline constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
inline constexpr const char* kEventLevelUp = "level_up";
inline constexpr const char* kParameterScreenName = "screen_name";
inline constexpr const char* kParameterScreenClass = "screen_class";
inline constexpr const char* kParameterValue = "value";
inline constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";
inline constexpr const char* kParameterItemName = "item_name";
inline constexpr const char* kParameterCharacter = "character";
inline constexpr const char* kParameterLevel = "level";
}  // namespace analytics_names

// The analytics service in use (the local one by default).
class Analytics {
public:
    static IAnalytics& Instance();
    // nullptr restores a fresh local service.
    static void SetInstance(std::shared_ptr<IAnalytics> service);
};

}  // namespace firebase
