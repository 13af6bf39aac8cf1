/*
 * Prepares and clears the process-wide state that SDK tests share: statics of the kernel and the
 * controllers, the default Firebase instance, the log and the event log. SetUp runs the headless
 * base first, then ResetRun, then resets the store backend; ResetRun can also be called alone in
 * mid-test to play a restart with the store kept. The counters drain the global logs into members,
 * so repeated counts see everything since the last clear.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "support/headless_fixture.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/eventlog/event_log.h"
#include "platform/firebase/analytics_service.h"
#include "platform/firebase/crashlytics_service.h"
#include "platform/firebase/firebase_app.h"
#include "sdk/analytics/norva_analytic_tracker.h"
#include "sdk/kernel/kernel.h"
#include "sdk/remote_config/fire_base_controller.h"
#include "sdk/remote_config/remote_config_controller.h"
#include "sdk/remote_config/fake_firebase_platform.h"

namespace sdktest {

// A fresh process for the SDK: empty store, empty registries, a scripted
// platform, empty logs.
class SdkTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        testsupport::HeadlessTest::SetUp();
        ResetRun();
        engine::PlayerPrefs::SetBackend(nullptr);
    }
    void TearDown() override {
        testsupport::HeadlessTest::TearDown();
        ResetRun();
        // Comes after ResetRun, which installs a new platform as the default instance; in the
        // other order that platform would stay registered after the test.
        firebase::FirebaseApp::SetDefaultInstance(nullptr);
    }

    // Everything a new start of the app begins without; the store is kept.
    void ResetRun() {
        kernel::Kernel::ResetStatics();
        remote_config::SharedRemoteConfigController::ResetStatics();
        remote_config::FireBaseController::ResetStatics();
        Norva::NorvaAnalyticTracker::FirebaseReady = false;
        // A new platform per run drops the outcome and values scripted before, so tests set them
        // after this call.
        platform = std::make_shared<AutoFirebasePlatform>();
        firebase::FirebaseApp::SetDefaultInstance(platform);
        firebase::Analytics::SetInstance(nullptr);
        firebase::Crashlytics::SetInstance(nullptr);
        // Cleared last, so events or log lines produced by the resets above aren't counted.
        ClearEvents();
        ClearLog();
    }

    // Log lines since the last call that contain `text`.
    int CountLog(const std::string& text, bool errorsOnly = false) {
        // Draining empties the engine's log, so lines are kept in logs_ and a later count includes
        // earlier ones.
        for (auto& line : engine::Log::Drain()) logs_.push_back(line);
        int n = 0;
        for (auto& line : logs_)
            if (line.text.find(text) != std::string::npos && (!errorsOnly || line.level == engine::LogLevel::Error)) ++n;
        return n;
    }
    void ClearLog() {
        engine::Log::Drain();
        logs_.clear();
    }
    // Events the local services recorded since the last call.
    std::vector<eventlog::Event> Events() {
        for (auto& e : eventlog::EventLog::TakeRecent()) events_.push_back(e);
        return events_;
    }
    int CountEvents(const std::string& kind, const std::string& name) {
        int n = 0;
        for (auto& e : Events())
            if (e.kind == kind && e.name == name) ++n;
        return n;
    }
    void ClearEvents() {
        eventlog::EventLog::TakeRecent();
        events_.clear();
    }

    std::shared_ptr<AutoFirebasePlatform> platform;

private:
    std::vector<engine::LogLine> logs_;
    std::vector<eventlog::Event> events_;
};

}  // namespace sdktest
