/*
 * Puts process-wide state into a known condition for promotion tests and reads back what the code
 * under test reports. A recording object stands in as the analytics instance, so posted events
 * collect in memory and can be compared as plain text, while log lines are taken from the engine's
 * log. A separate helper turns ad descriptions into the JSON text of a house-ad list. The statics
 * outlive each fixture object, so they are set before a test and put back after it.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "game/rules/fire_base_controller2.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/firebase/analytics_service.h"
#include "platform/net/picture_registry.h"
#include "promo/home_ads_ctr.h"
#include "screens/screen_sdk.h"
#include "sdk/remote_config/fire_base_controller.h"
#include "support/flow_state.h"
#include "support/headless_fixture.h"

namespace promotest {

// Keeps every analytics event the promotion posts.
class RecordingAnalytics : public firebase::IAnalytics {
public:
    struct Event {
        std::string name;
        std::vector<firebase::AnalyticsParameter> params;
    };
    std::vector<Event> events;
    void SetAnalyticsCollectionEnabled(bool) override {}
    void LogEvent(const std::string& name, const std::vector<firebase::AnalyticsParameter>& params) override {
        // Copies both arguments, so an event can still be read after the caller's own objects are
        // gone.
        events.push_back({name, params});
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
};

class PromoTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::PlayerPrefs::SetBackend(nullptr);
        game::FireBaseController2::ResetToInitialValues();
        testsupport::EnterState(game::Brava_GameState::State::Ingame);
        screens::Brava_ScreenSdk::Clear();
        analytics = std::make_shared<RecordingAnalytics>();
        // The service and the fixture share one recorder: what is posted through the service shows
        // up in the events vector read below.
        firebase::Analytics::SetInstance(analytics);
        remote_config::FireBaseController::DependencyStatusAvailable = true;
        net::PictureRegistry::Clear();
        // Drained last, so that lines logged by the set-up steps above don't count in a test's own
        // log checks.
        engine::Log::Drain();
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        promo::Brava_HomeAdsCtr::instance = nullptr;
        screens::Brava_ScreenSdk::Clear();
        remote_config::FireBaseController::DependencyStatusAvailable = false;
        firebase::Analytics::SetInstance(nullptr);
        net::PictureRegistry::Clear();
    }

    // "name param=value" for each event, text parameters only.
    std::vector<std::string> EventTexts() const {
        // An event "show" with a text parameter "app" of "x" and a numeric one gives "show app=x".
        // Nothing is removed, so a later call returns the earlier events again.
        std::vector<std::string> out;
        for (const auto& e : analytics->events) {
            std::string s = e.name;
            for (const auto& p : e.params)
                if (p.IsText()) s += " " + p.name + "=" + p.text();
            out.push_back(s);
        }
        return out;
    }
    std::vector<std::string> InfoLines() {
        std::vector<std::string> out;
        // Draining takes lines of every level, so an ErrorLines call after this one counts just
        // the errors logged in between; the reverse order loses the info lines likewise.
        for (const auto& l : engine::Log::Drain())
            if (l.level == engine::LogLevel::Info) out.push_back(l.text);
        return out;
    }
    int ErrorLines() {
        int n = 0;
        for (const auto& l : engine::Log::Drain())
            if (l.level == engine::LogLevel::Error) ++n;
        return n;
    }

    std::shared_ptr<RecordingAnalytics> analytics;
};

// A house-ad list text: {store, title, catalogue, overwrite, numberClick, image}.
struct AdSpec {
    std::string store;
    std::string title;
    std::string catalogue;
    std::string overwrite = "false";
    int numberClick = 1;
    std::string image;
};
inline std::string HouseAds(const std::vector<AdSpec>& ads) {
    // Fields are pasted in without escaping, so they must hold no quotes or backslashes. Numbers
    // and the overwrite flag go out as quoted text, and an empty list gives
    // {"smart_house_ads":[]}.
    std::string s = R"({"smart_house_ads":[)";
    for (size_t i = 0; i < ads.size(); ++i) {
        const AdSpec& a = ads[i];
        s += (i ? "," : "") + std::string(R"({"app_name":")") + a.title + R"(","store_link":")" + a.store +
             R"(","img_link":")" + a.image + R"(","catalogue":")" + a.catalogue + R"(","overwrite":")" + a.overwrite +
             R"(","number_click":")" + std::to_string(a.numberClick) + "\"}";
    }
    return s + "]}";
}

}  // namespace promotest
