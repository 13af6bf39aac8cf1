#pragma once
#include "platform/firebase/analytics_service.h"

namespace firebase {

// Stand-in for the analytics service: every event, user property and user
// id goes to the local event log (service "firebase_analytics", channel
// "analytics"). Collection starts enabled, as the real service does.
class LocalAnalytics : public IAnalytics {
public:
    void SetAnalyticsCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override;
    bool collectionEnabled() const { return enabled_; }

private:
    bool enabled_ = true;
};

}  // namespace firebase
