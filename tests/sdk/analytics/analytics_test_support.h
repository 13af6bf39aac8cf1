/*
 * Shared base for the analytics tests: a fixture that puts the engine's global state back to a
 * known start, and helpers that search what the code under test posted or logged. A test drives
 * the code, calls Take() once to collect the recorded posts, then narrows that list with the free
 * functions. The settings, services, event record and log are process-wide, so each test depends
 * on SetUp clearing what an earlier one left.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/appsflyer/apps_flyer.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/player_prefs.h"
#include "platform/eventlog/event_log.h"
#include "platform/facebook/facebook_sdk.h"
#include "platform/firebase/analytics_service.h"
#include "platform/firebase/crashlytics_service.h"
#include "sdk/analytics/norva_analytic_tracker.h"
#include "support/headless_fixture.h"

namespace analyticstest {

// The posts of one channel ("analytics", "attribution", "crash") or of one
// kind, in order.
inline std::vector<eventlog::Event> Filter(const std::vector<eventlog::Event>& all, const std::string& to,
                                           const std::string& kind = "event") {
    std::vector<eventlog::Event> out;
    for (const auto& e : all) {
        // An empty kind matches every kind, but an empty channel matches only posts whose channel
        // is itself empty.
        if (e.to == to && (kind.empty() || e.kind == kind)) out.push_back(e);
    }
    return out;
}

inline std::vector<std::string> ParamNames(const eventlog::Event& e) {
    std::vector<std::string> names;
    for (const auto& p : e.params) names.push_back(p.name);
    return names;
}

// The pointer refers into the event passed in, so that event must outlive it; nullptr means that
// the parameter was not sent.
inline const eventlog::Param* FindParam(const eventlog::Event& e, const std::string& name) {
    for (const auto& p : e.params) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

inline bool LogHas(const std::vector<engine::LogLine>& lines, const std::string& text) {
    for (const auto& l : lines) {
        if (l.text.find(text) != std::string::npos) return true;
    }
    return false;
}

// A headless engine with empty settings, no events, analytics not ready and
// fresh local services.
class AnalyticsTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::PlayerPrefs::SetBackend(nullptr);
        Norva::NorvaAnalyticTracker::FirebaseReady = false;
        Norva::NorvaAnalyticTracker::InterstitialLogName.clear();
        Norva::NorvaAnalyticTracker::RewardedLogName.clear();
        appsflyer::AppsFlyer::SetInstance(nullptr);
        facebook::FB::SetInstance(nullptr);
        firebase::Analytics::SetInstance(nullptr);
        firebase::Crashlytics::SetInstance(nullptr);
        // Record and log are emptied last, so nothing written during the resets above shows up in
        // a test.
        eventlog::EventLog::TakeRecent();
        engine::Log::Drain();
    }
    void TearDown() override {
        appsflyer::AppsFlyer::SetInstance(nullptr);
        facebook::FB::SetInstance(nullptr);
        engine::MainThreadQueue::Clear();
        Norva::NorvaAnalyticTracker::FirebaseReady = false;
        HeadlessTest::TearDown();
    }
    // Taking also empties the record: a second call returns only what was posted since, so keep
    // the result when several filters need it.
    std::vector<eventlog::Event> Take() { return eventlog::EventLog::TakeRecent(); }
};

}  // namespace analyticstest
