/*
 * Forwards calls to the platform singletons and keeps no state of its own. Analytics and
 * crash-reporting calls pass straight through, while attribution maps are first reduced to one
 * entry per key.
 */
#include "sdk/analytics/analytics_bridge.h"

#include <cassert>
#include <set>

#include "platform/appsflyer/apps_flyer.h"
#include "platform/engine/log.h"
#include "platform/firebase/analytics_service.h"
#include "platform/firebase/crashlytics_service.h"

void AnalyticsBridge::LogEvent(const std::string& name, const std::vector<firebase::AnalyticsParameter>& params) {
    firebase::Analytics::Instance().LogEvent(name, params);
}

void AnalyticsBridge::SetUserProperty(const std::string& name, const std::string& value) {
    firebase::Analytics::Instance().SetUserProperty(name, value);
}

void AnalyticsBridge::SetAnalyticsUserId(const std::string& id) { firebase::Analytics::Instance().SetUserId(id); }

void AnalyticsBridge::SetCrashlyticsUserId(const std::string& id) { firebase::Crashlytics::Instance().SetUserId(id); }

void AnalyticsBridge::SendAppsFlyerEvent(const std::string& name, const TextMap& values) {
    TextMap unique;
    std::set<std::string> seen;
    for (const auto& [key, value] : values) {
        // insert reports false when the key was already in the set. In a build without asserts,
        // a=1, b=2, a=3 is sent as a=1, b=2.
        if (!seen.insert(key).second) {
            assert(false && "duplicate key in an attribution event map");
            engine::Log::Error("AppsFlyer event " + name + ": duplicate key " + key + " dropped");
            continue;
        }
        // Copied in the caller's order; the set only answers whether a key was seen and never
        // decides the order.
        unique.emplace_back(key, value);
    }
    appsflyer::AppsFlyer::Instance().sendEvent(name, unique);
}
