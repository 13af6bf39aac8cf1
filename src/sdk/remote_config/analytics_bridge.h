#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/firebase/analytics_parameter.h"

namespace remote_config {

// The one place the analytics classes reach the analytics, crash-reporting
// and attribution platforms, so the event objects stay plain data.
class AnalyticsBridge {
public:
    using TextMap = std::vector<std::pair<std::string, std::string>>;

    static void LogEvent(const std::string& name, const std::vector<firebase::AnalyticsParameter>& params);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetAnalyticsUserId(const std::string& id);
    static void SetCrashlyticsUserId(const std::string& id);
    // Attribution in-app event. A key given twice is the caller's mistake:
    // asserted in debug builds; otherwise the first value is kept and the
    // duplicate is logged.
    static void SendAppsFlyerEvent(const std::string& name, const TextMap& values);
};

}  // namespace remote_config
