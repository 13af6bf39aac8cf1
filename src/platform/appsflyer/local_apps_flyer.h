#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/appsflyer/apps_flyer.h"
#include "platform/engine/background_task.h"

namespace appsflyer {

// What the local attribution service does, from the services file's
// "appsflyer" section.
struct LocalAppsFlyerConfig {
    std::string devKey;            // app configuration; never logged in full
    std::string appId;
    bool deliverConversion = false;
    std::string conversionData;    // text handed to onConversionDataSuccess
    std::string conversionError;   // when not empty: onConversionDataFail instead
    double conversionDelaySeconds = 0.5;
    // Where no key is the deliberate default (the web build), its absence is
    // told as information rather than as an error.
    bool keyOptional = false;
};

// A local attribution service that really works: every call is appended to
// the event log (service "appsflyer"; events and revenue to "attribution"),
// and the configured conversion data is delivered after its delay (engine
// real time) from a worker thread through the main-thread queue.
class LocalAppsFlyer : public IAppsFlyer {
public:
    explicit LocalAppsFlyer(LocalAppsFlyerConfig config = {});
    ~LocalAppsFlyer() override;

    void setCustomerUserId(const std::string& id) override;
    void setIsDebug(bool debug) override;
    void initSDK(const std::string& devKey, const std::string& appId, IAppsFlyerConversionData* listener) override;
    void startSDK() override;
    void sendEvent(const std::string& eventName, const TextMap& values) override;
    void startAdRevenue() override;
    void logAdRevenue(const AdRevenueData& data, const TextMap& additionalParameters) override;
    void attributeAndOpenStore(const std::string& appId, const std::string& campaign,
                               const TextMap& parameters) override;
    void recordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                      const TextMap& parameters) override;
    void removeListener(IAppsFlyerConversionData* listener) override;
    void AFLog(const std::string& method, const std::string& text) override;

    const std::string& customerUserId() const { return customerUserId_; }
    bool started() const { return started_; }
    bool debug() const { return debug_; }

private:
    struct Shared;  // outlives this object while a delivery is queued
    void Record(const std::string& kind, const std::string& to, const std::string& name, const TextMap& params);

    LocalAppsFlyerConfig config_;
    std::shared_ptr<Shared> shared_;
    engine::BackgroundTask worker_;
    std::string customerUserId_;
    bool debug_ = false;
    bool started_ = false;
};

}  // namespace appsflyer
