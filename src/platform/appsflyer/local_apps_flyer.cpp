/*
 * Acts as a local attribution network: calls become event-log entries, and one configured
 * conversion answer is played back after start. Identity, event and cross-promotion calls go
 * through Record, while ad revenue builds its own entry. startSDK queues the answer, and the
 * queued callbacks reach the listener through a weak reference to Shared, so destroying the SDK or
 * removing the listener silences them. The listener is looked up at delivery time, so initSDK has
 * to set it before the delay runs out.
 */
#include "platform/appsflyer/local_apps_flyer.h"

#include <atomic>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/eventlog/event_log.h"
#include "platform/services/delayed_delivery.h"

namespace appsflyer {

// What queued deliveries share with the SDK object; a delivery whose SDK has
// gone, or whose listener was removed, does nothing. Main thread only.
struct LocalAppsFlyer::Shared {
    IAppsFlyerConversionData* listener = nullptr;
};

LocalAppsFlyer::LocalAppsFlyer(LocalAppsFlyerConfig config)
    : config_(std::move(config)), shared_(std::make_shared<Shared>()) {}

// The listener is cleared first so that nothing reaches it from here on. The join is required
// because destroying a std::thread that is still joinable ends the program; the wait is short, as
// the worker just sets a flag.
LocalAppsFlyer::~LocalAppsFlyer() {
    shared_->listener = nullptr;
    if (worker_.joinable()) worker_.join();
}

void LocalAppsFlyer::Record(const std::string& kind, const std::string& to, const std::string& name,
                            const TextMap& params) {
    eventlog::Event e;
    e.time = engine::Time::realtimeSinceStartup();
    e.service = "appsflyer";
    e.kind = kind;
    e.to = to;
    e.name = name;
    for (const auto& [k, v] : params) e.params.push_back(eventlog::Param::Text(k, v));
    eventlog::EventLog::Append(std::move(e));
}

void LocalAppsFlyer::setCustomerUserId(const std::string& id) {
    customerUserId_ = id;
    Record("customer_user_id", "", "setCustomerUserId", {{"customer_user_id", id}});
}

void LocalAppsFlyer::setIsDebug(bool debug) { debug_ = debug; }

void LocalAppsFlyer::initSDK(const std::string& devKey, const std::string& appId,
                             IAppsFlyerConversionData* listener) {
    // The key given by the app wins over the services file's.
    if (!devKey.empty()) config_.devKey = devKey;
    // As with the key, an empty argument keeps the configured value.
    if (!appId.empty()) config_.appId = appId;
    shared_->listener = listener;
    // A missing key is reported but does not stop init: the listener is already set and the call
    // is still recorded.
    if (config_.devKey.empty()) {
        if (config_.keyOptional)
            engine::Log::Info("AppsFlyer: no developer key configured");
        else
            engine::Log::Error("AppsFlyer: no developer key configured");
    }
    Record("init", "", "initSDK", {{"dev_key", MaskKey(config_.devKey)}, {"app_id", config_.appId}});
    if (debug_) AFLog("initSDK", "key " + MaskKey(config_.devKey) + " app " + config_.appId);
}

void LocalAppsFlyer::startSDK() {
    // A second start would deliver the conversion twice and assign over worker_, which ends the
    // program if that thread is still joinable.
    if (started_) return;
    started_ = true;
    Record("start", "", "startSDK", {});
    if (!config_.deliverConversion) return;

    // The real service answers from its servers some time after start: a
    // worker receives the answer, and it crosses to the main thread after the
    // configured delay (engine real time, so headless runs replay exactly).
    auto received = std::make_shared<std::atomic<bool>>(false);
    // The flag is held through a shared_ptr on both sides, so it stays valid whichever of the
    // worker and the queue finishes last. In a build without threads the task runs right here, and
    // the flag is already true when the delivery is scheduled.
    worker_ = engine::BackgroundTask([received] { received->store(true); });
    std::weak_ptr<Shared> weak = shared_;
    const std::string data = config_.conversionData;
    const std::string error = config_.conversionError;
    services::DelayedDelivery::Schedule(
        config_.conversionDelaySeconds, [received] { return received->load(); },
        [weak, data, error] {
            auto s = weak.lock();
            if (!s || !s->listener) return;
            // A configured error wins even when conversion data is set as well.
            if (error.empty()) {
                s->listener->onConversionDataSuccess(data);
            } else {
                s->listener->onConversionDataFail(error);
            }
        },
        // The worker only hands over what it was given: it ends at once.
        [this, weak](double) {
            // A successful lock shows that the SDK still exists, since it owns Shared; without
            // this check `this` could dangle.
            if (weak.lock() && worker_.joinable()) worker_.join();
            return true;
        });
}

void LocalAppsFlyer::sendEvent(const std::string& eventName, const TextMap& values) {
    Record("event", "attribution", eventName, values);
    if (debug_) AFLog("sendEvent", eventName);
}

void LocalAppsFlyer::startAdRevenue() { Record("start", "", "startAdRevenue", {}); }

// Builds the event directly because Record would turn the network number and the revenue into
// text. ApplovinMax, for example, is stored as the integer 3.
void LocalAppsFlyer::logAdRevenue(const AdRevenueData& data, const TextMap& additionalParameters) {
    eventlog::Event e;
    e.time = engine::Time::realtimeSinceStartup();
    e.service = "appsflyer";
    e.kind = "ad_revenue";
    e.to = "attribution";
    e.name = "ad_revenue";
    e.params.push_back(eventlog::Param::Text("monetization_network", data.monetizationNetwork));
    e.params.push_back(eventlog::Param::Int("mediation_network", static_cast<int>(data.mediationNetwork)));
    e.params.push_back(eventlog::Param::Double("revenue", data.eventRevenue));
    e.params.push_back(eventlog::Param::Text("currency", data.currencyIso4217Code));
    for (const auto& [k, v] : additionalParameters) e.params.push_back(eventlog::Param::Text(k, v));
    eventlog::EventLog::Append(std::move(e));
}

void LocalAppsFlyer::attributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                           const TextMap& parameters) {
    TextMap p{{"app_id", appId}, {"campaign", campaign}};
    p.insert(p.end(), parameters.begin(), parameters.end());
    // Recorded before the name is checked, so a click with a rejected app id still appears in the
    // event log.
    Record("cross_promotion_click", "attribution", "attributeAndOpenStore", p);
    // Only a well-formed package name reaches the address.
    bool valid = !appId.empty();
    // Letters, digits, dot and underscore pass: "com.a_b" opens the store page, while "com.a&x=1"
    // fails at the '&'.
    for (char c : appId) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_';
        valid = valid && ok;
    }
    if (!valid) {
        engine::Log::Error("AppsFlyer attributeAndOpenStore: not a package name, store page not opened");
        return;
    }
    engine::Application::OpenURL("https://play.google.com/store/apps/details?id=" + appId);
}

void LocalAppsFlyer::recordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                                  const TextMap& parameters) {
    TextMap p{{"app_id", appId}, {"campaign", campaign}};
    p.insert(p.end(), parameters.begin(), parameters.end());
    Record("cross_promotion_impression", "attribution", "recordCrossPromoteImpression", p);
}

void LocalAppsFlyer::removeListener(IAppsFlyerConversionData* listener) {
    // The comparison keeps a late removal by an old listener from dropping the one that replaced
    // it.
    if (shared_->listener == listener) shared_->listener = nullptr;
}

void LocalAppsFlyer::AFLog(const std::string& method, const std::string& text) {
    engine::Log::Info("AppsFlyer " + method + ": " + text);
}

}  // namespace appsflyer
