/*
 * Starts the attribution SDK at registration and leaves to coroutines what has to wait. One marks
 * the service initialised after a fixed delay, one hands the stored customer id to analytics and
 * crash reporting once FirebaseReady is set, and one, started by a conversion callback, posts the
 * conversion data as a single analytics event. The customer id and the conversion flag live in
 * PlayerPrefs, so both carry over to later runs.
 */
#include "sdk/analytics/app_flyer_controller.h"

#include <chrono>
#include <random>

#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/json/json_value.h"
#include "sdk/analytics/norva_analytic_tracker.h"
#include "sdk/remote_config/analytics_bridge.h"

namespace Norva {

namespace {
constexpr float kInitializeDelay = 2.0f;   // seconds of game time
// Seconds counted from the moment FirebaseReady is seen set, not from registration.
constexpr float kAfterFirebaseReady = 3.0f;
}  // namespace

std::string AppFlyerController::Util::generateNorvaARMUserID() {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    using namespace std::chrono;
    const long long ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // A generator of its own, seeded from the system, so that making the id
    // never moves the game's seeded random stream and two installations
    // never share a suffix.
    std::mt19937 rng(std::random_device{}());
    // Both bounds are inclusive: the alphabet has 26 + 26 + 10 = 62 characters, so 0 to 61 reaches
    // each of them but not the terminating null.
    std::uniform_int_distribution<int> pick(0, 61);
    // At 1700000000000 ms the id is those 13 digits, the dash and 24 random characters, 38 in all.
    std::string id = std::to_string(ms) + "-";
    for (int i = 0; i < 24; ++i) id += kAlphabet[pick(rng)];
    return id;
}

std::string AppFlyerController::CustomerUserId() {
    // Tests for the key and not for empty text, so whatever SetCustomerUserId stored is kept.
    if (!engine::PlayerPrefs::HasKey(kCustomerUserIdKey)) {
        engine::PlayerPrefs::SetString(kCustomerUserIdKey, Util::generateNorvaARMUserID());
    }
    return engine::PlayerPrefs::GetString(kCustomerUserIdKey);
}

void AppFlyerController::SetCustomerUserId(const std::string& id) {
    engine::PlayerPrefs::SetString(kCustomerUserIdKey, id);
}

bool AppFlyerController::ConversionLogged() { return engine::PlayerPrefs::GetInt(kConversionLoggedKey, 0) == 1; }

void AppFlyerController::SetConversionLogged(bool logged) {
    engine::PlayerPrefs::SetInt(kConversionLoggedKey, logged ? 1 : 0);
}

void AppFlyerController::SendEvent(const std::string& eventName, const appsflyer::TextMap& values) {
    remote_config::AnalyticsBridge::SendAppsFlyerEvent(eventName, values);
}

void AppFlyerController::SendEvent(const std::string& eventName) { SendEvent(eventName, {}); }

void AppFlyerController::Register() {
    auto& sdk = appsflyer::AppsFlyer::Instance();
    // The customer id and the debug flag go in before the SDK is initialised and started, so that
    // they apply from its first start on.
    sdk.setCustomerUserId(CustomerUserId());
    sdk.setIsDebug(isDebug);
    // Passing this makes the controller the listener for the conversion and attribution callbacks;
    // OnDestroy takes it out again.
    sdk.initSDK(devKey, appID_GP, this);
    sdk.startSDK();
    sdk.startAdRevenue();
    StartRoutine(InitializeAfterDelay());
    StartRoutine(SetUserIdWhenReady());
}

void AppFlyerController::Initialize() { SetInitialized(true); }

void AppFlyerController::OnDestroy() { appsflyer::AppsFlyer::Instance().removeListener(this); }

engine::Routine AppFlyerController::InitializeAfterDelay() {
    co_await engine::Wait(kInitializeDelay);
    Initialize();
}

engine::Routine AppFlyerController::SetUserIdWhenReady() {
    // Only in a run whose remote config was fetched; it never gives up.
    co_await engine::WaitUntil([] { return Norva::NorvaAnalyticTracker::FirebaseReady; });
    co_await engine::Wait(kAfterFirebaseReady);
    // Read after the waits, so an id stored through SetCustomerUserId in the meantime is the one
    // sent.
    const std::string id = CustomerUserId();
    remote_config::AnalyticsBridge::SetAnalyticsUserId(id);
    remote_config::AnalyticsBridge::SetCrashlyticsUserId(id);
}

void AppFlyerController::onConversionDataSuccess(const std::string& conversionData) {
    appsflyer::AppsFlyer::Instance().AFLog("didReceiveConversionData", conversionData);
    // The flag is stored, so once an installation's data has been copied, later callbacks are
    // logged and go no further.
    if (ConversionLogged()) return;
    engine::Log::Info("tavin first conversionData: " + conversionData);
    StartRoutine(CopyConversionWhenReady(conversionData));
}

// Takes the text by value: the coroutine is still waiting after the callback has returned, when a
// reference could dangle.
engine::Routine AppFlyerController::CopyConversionWhenReady(std::string conversionData) {
    co_await engine::WaitUntil([] { return Norva::NorvaAnalyticTracker::FirebaseReady; });
    co_await engine::Wait(kAfterFirebaseReady);
    // A second callback of this run may have copied it meanwhile.
    if (ConversionLogged()) co_return;
    // Set before posting and with no suspension in between, so another waiting routine finds the
    // flag set and ends without a second event.
    SetConversionLogged(true);
    engine::Log::Info("tavin: FonConversionDataSuccess" + conversionData);
    PostConversion(conversionData);
}

void AppFlyerController::PostConversion(const std::string& conversionData) {
    const auto params = ConversionDataCopy::Build(conversionData);
    if (!params) {
        // Bad data stays bad: the flag is set, so it is not tried again.
        engine::Log::Error("tavin: conversion data is not a JSON object; nothing posted");
        return;
    }
    // One pass builds both the comma-separated log line and the event's parameters, so the two
    // have the same fields in the same order.
    std::string joined;
    std::vector<firebase::AnalyticsParameter> out;
    out.reserve(params->size());
    for (const auto& p : *params) {
        if (!joined.empty()) joined += ",";
        joined += p.log;
        out.push_back(p.param);
    }
    engine::Log::Info("tavin: " + joined);
    remote_config::AnalyticsBridge::LogEvent(kConversionEvent, out);
}

void AppFlyerController::onConversionDataFail(const std::string& error) {
    appsflyer::AppsFlyer::Instance().AFLog("didReceiveConversionDataWithError", error);
}

void AppFlyerController::onAppOpenAttribution(const std::string& attributionData) {
    appsflyer::AppsFlyer::Instance().AFLog("onAppOpenAttribution", attributionData);
    // Parsed to check it; deep links are not acted on.
    if (!json::JsonValue::Parse(attributionData)) {
        appsflyer::AppsFlyer::Instance().AFLog("onAppOpenAttribution", "data is not JSON");
    }
}

void AppFlyerController::onAppOpenAttributionFailure(const std::string& error) {
    appsflyer::AppsFlyer::Instance().AFLog("onAppOpenAttributionFailure", error);
}

}  // namespace Norva
