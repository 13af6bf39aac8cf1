#include "platform/appsflyer/local_apps_flyer.h"

#include <chrono>
#include <cstdio>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/time.h"
#include "platform/eventlog/event_log.h"

namespace appsflyer {

// State the worker and the queued deliveries share with the SDK object; a
// delivery whose SDK has gone, or whose listener was removed, does nothing.
struct LocalAppsFlyer::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    bool busy = false;
    IAppsFlyerConversionData* listener = nullptr;  // main thread only
};

LocalAppsFlyerConfig LocalAppsFlyerConfig::FromJson(const json::JsonValue& section) {
    LocalAppsFlyerConfig c;
    if (!section.IsObject()) return c;
    c.devKey = section.Get("dev_key").AsString();
    c.appId = section.Get("app_id").AsString();
    if (const json::JsonValue* data = section.Find("conversion_data")) {
        if (!data->IsNull()) {
            c.deliverConversion = true;
            // A text is handed over as it stands, so a test can send data
            // that is not an object; anything else is sent as its JSON text.
            c.conversionData = data->IsString() ? data->AsString() : data->Dump();
        }
    }
    c.conversionError = section.Get("conversion_error").AsString();
    if (!c.conversionError.empty()) c.deliverConversion = true;
    c.conversionDelaySeconds = section.Get("conversion_delay").AsDouble(c.conversionDelaySeconds);
    if (c.conversionDelaySeconds < 0) c.conversionDelaySeconds = 0;
    return c;
}

LocalAppsFlyer::LocalAppsFlyer(LocalAppsFlyerConfig config)
    : config_(std::move(config)), shared_(std::make_shared<Shared>()) {}

LocalAppsFlyer::~LocalAppsFlyer() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->listener = nullptr;
    }
    shared_->wake.notify_all();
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
    if (!appId.empty()) config_.appId = appId;
    shared_->listener = listener;
    Record("init", "", "initSDK", {{"dev_key", MaskKey(config_.devKey)}, {"app_id", config_.appId}});
    if (debug_) AFLog("initSDK", "key " + MaskKey(config_.devKey) + " app " + config_.appId);
}

void LocalAppsFlyer::startSDK() {
    if (started_) return;
    started_ = true;
    Record("start", "", "startSDK", {});
    if (!config_.deliverConversion) return;

    // The real service answers from its servers some time after start; the
    // answer crosses to the main thread before it touches the listener.
    std::weak_ptr<Shared> weak = shared_;
    const double delay = config_.conversionDelaySeconds;
    const std::string data = config_.conversionData;
    const std::string error = config_.conversionError;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->busy = true;
    }
    worker_ = std::thread([weak, delay, data, error] {
        auto shared = weak.lock();
        if (!shared) return;
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait_for(lock, std::chrono::duration<double>(delay), [&] { return shared->stopping; });
            if (shared->stopping) {
                shared->busy = false;
                shared->wake.notify_all();
                return;
            }
        }
        engine::MainThreadQueue::Post([weak, data, error] {
            auto s = weak.lock();
            if (!s || !s->listener) return;
            if (error.empty()) {
                s->listener->onConversionDataSuccess(data);
            } else {
                s->listener->onConversionDataFail(error);
            }
        });
        std::lock_guard lock(shared->mutex);
        shared->busy = false;
        shared->wake.notify_all();
    });
}

void LocalAppsFlyer::WaitIdle() {
    std::unique_lock lock(shared_->mutex);
    shared_->wake.wait(lock, [&] { return !shared_->busy; });
}

void LocalAppsFlyer::sendEvent(const std::string& eventName, const TextMap& values) {
    Record("event", "attribution", eventName, values);
    if (debug_) AFLog("sendEvent", eventName);
}

void LocalAppsFlyer::startAdRevenue() { Record("start", "", "startAdRevenue", {}); }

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
    Record("cross_promotion_click", "attribution", "attributeAndOpenStore", p);
    // Only a well-formed package name reaches the address.
    bool valid = !appId.empty();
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
    if (shared_->listener == listener) shared_->listener = nullptr;
}

void LocalAppsFlyer::AFLog(const std::string& method, const std::string& text) {
    engine::Log::Info("AppsFlyer " + method + ": " + text);
}

}  // namespace appsflyer
