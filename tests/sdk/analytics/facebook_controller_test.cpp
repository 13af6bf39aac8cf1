#include <gtest/gtest.h>

#include "analytics_test_support.h"
#include "platform/engine/time.h"
#include "platform/facebook/local_facebook.h"
#include "sdk/analytics/brava_facebook_controller.h"
#include "sdk/analytics/facebook_controller.h"

namespace {

using analyticstest::LogHas;

// What the handler slots received.
struct Calls {
    std::vector<std::string> ready, logging;
    std::vector<bool> events;
    int loggedOut = 0;
};

class LoginService : public analyticstest::AnalyticsTest {
protected:
    // The three delays overwrite whatever the caller passed, so a config can only choose outcomes.
    // The waits in the tests are picked around these values: 0.1 s to start, 1.0 s to log in, 0.35
    // s to log out. Call this before creating a controller, so that the controller finds this
    // instance.
    std::shared_ptr<facebook::LocalFacebook> Sdk(facebook::LocalFacebookConfig config = {}) {
        config.initDelaySeconds = 0.1;
        config.loginDelaySeconds = 1.0;
        config.logoutDelaySeconds = 0.35;
        auto sdk = std::make_shared<facebook::LocalFacebook>(config);
        facebook::FB::SetInstance(sdk);
        return sdk;
    }
    Norva::FacebookController* Start(bool forceInitialized = true) {
        auto* c = Obj("Kernel")->AddComponent<Norva::FacebookController>();
        c->forceInitialized = forceInitialized;
        // Handlers are set before CheckRegister because readiness can be reported during that very
        // call.
        c->loggedReadyCallback = [this](const std::string& t) { calls.ready.push_back(t); };
        c->onLoggingCallback = [this](const std::string& t) { calls.logging.push_back(t); };
        c->loggedEvent = [this](bool in) { calls.events.push_back(in); };
        c->loggedOutCallback = [this] { ++calls.loggedOut; };
        c->CheckRegister();
        return c;
    }
    void TearDown() override {
        // A login sets the time scale to 0. A test that stops halfway through one would otherwise
        // leave time frozen for the next.
        engine::Time::SetTimeScale(1);
        AnalyticsTest::TearDown();
    }
    Calls calls;
};

TEST_F(LoginService, ForcedReadyEvenWhenTheSdkNeverStarts) {
    facebook::LocalFacebookConfig config;
    config.initSucceeds = false;
    auto sdk = Sdk(config);
    auto* c = Start(true);
    // Forced readiness holds at once, before the SDK has answered, and survives its failure.
    EXPECT_TRUE(c->Initialized());
    Seconds(1);
    EXPECT_FALSE(sdk->IsInitialized());
    EXPECT_TRUE(c->Initialized());
    EXPECT_EQ(calls.ready, (std::vector<std::string>{""}));
    EXPECT_TRUE(LogHas(engine::Log::Drain(), "Failed to Initialize the Facebook SDK"));
}

TEST_F(LoginService, UnforcedReadyWhenTheSdkHasStarted) {
    auto sdk = Sdk();
    auto* c = Start(false);
    EXPECT_FALSE(c->Initialized());
    // Past the 0.1 s start delay. Unforced, the controller is ready only once the SDK is.
    Seconds(0.2);
    EXPECT_TRUE(c->Initialized());
    EXPECT_EQ(sdk->activations(), 1);
    EXPECT_EQ(calls.ready, (std::vector<std::string>{""}));  // nobody logged in yet
}

TEST_F(LoginService, AlreadyStartedSdkReportsTheLoggedInUserWhenAsked) {
    auto sdk = Sdk();
    sdk->Init(nullptr, nullptr);
    sdk->LogInWithReadPermissions({"public_profile"}, nullptr);
    // Start and login take 1.1 s together, so both are done before the controller exists.
    Seconds(1.5);
    ASSERT_TRUE(sdk->IsLoggedIn());
    auto* c = Obj("Kernel")->AddComponent<Norva::FacebookController>();
    // Set before CheckRegister, which then reports the logged-in user's token straight away. That
    // is why Start is not used here.
    c->login = true;
    c->loggedReadyCallback = [this](const std::string& t) { calls.ready.push_back(t); };
    c->CheckRegister();
    EXPECT_TRUE(c->Initialized());
    EXPECT_EQ(sdk->activations(), 1);
    EXPECT_EQ(calls.ready, (std::vector<std::string>{"local-facebook-token"}));
}

TEST_F(LoginService, LoginStopsTheGameWhileItsScreensCoverIt) {
    Sdk();
    auto* c = Start();
    Seconds(0.2);
    // Drops the ready report from startup so that only the login's effects are counted.
    calls = {};
    engine::Log::Drain();
    c->LoginWithFacebook();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Seconds(0.5);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(calls.logging.empty());
    // Brings the wait to 1.1 s, just past the 1.0 s login delay. The login completes although the
    // time scale is 0, so its delay must not depend on scaled time.
    Seconds(0.6);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(calls.events, (std::vector<bool>{true}));
    EXPECT_EQ(calls.logging, (std::vector<std::string>{"local-facebook-token"}));
    ASSERT_TRUE(c->_result.has_value());
    const auto lines = engine::Log::Drain();
    EXPECT_TRUE(LogHas(lines, "LoginWithFacebook"));
    EXPECT_TRUE(LogHas(lines, "Service:Norva Facebook Auth Complete!"));
    EXPECT_TRUE(LogHas(lines, "1000000000000001"));  // the user id
    // The token is a credential and must not appear in any log line; the user id may.
    for (const auto& l : lines) EXPECT_EQ(l.text.find("local-facebook-token"), std::string::npos);
}

TEST_F(LoginService, CancelledLoginCallsNoHandler) {
    facebook::LocalFacebookConfig config;
    config.login = facebook::LocalFacebookConfig::Login::Cancel;
    Sdk(config);
    auto* c = Start();
    Seconds(0.2);
    calls = {};
    c->LoginWithFacebook();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Seconds(1.2);
    // Time must run again after a cancelled login too, or the game would stay frozen.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(calls.ready.empty());
    EXPECT_TRUE(calls.logging.empty());
    EXPECT_TRUE(calls.events.empty());
    EXPECT_EQ(calls.loggedOut, 0);
    EXPECT_FALSE(c->_result.has_value());
    EXPECT_TRUE(LogHas(engine::Log::Drain(), "Service:Norva User cancelled login"));
}

TEST_F(LoginService, PlayerBacksOutOfOneLoginOnly) {
    auto sdk = Sdk();
    auto* c = Start();
    Seconds(0.2);
    calls = {};
    // Applies to one login only; the second login below succeeds with no further setup.
    sdk->CancelNextLogin();
    c->LoginWithFacebook();
    Seconds(1.2);
    EXPECT_FALSE(sdk->IsLoggedIn()) << "backed out, though the service would let the player in";
    EXPECT_TRUE(calls.logging.empty());
    EXPECT_TRUE(LogHas(engine::Log::Drain(), "Service:Norva User cancelled login"));
    c->LoginWithFacebook();
    Seconds(1.2);
    EXPECT_TRUE(sdk->IsLoggedIn()) << "the next login has the configured outcome again";
    EXPECT_EQ(calls.logging, (std::vector<std::string>{"local-facebook-token"}));
}

TEST_F(LoginService, LogoutReportsOnlyOnceTheSdkHasLoggedOut) {
    auto sdk = Sdk();
    auto* c = Start();
    Seconds(0.2);
    c->LogOut();  // nobody logged in: nothing happens
    Seconds(1);
    EXPECT_EQ(calls.loggedOut, 0);
    EXPECT_TRUE(calls.events.empty());

    c->LoginWithFacebook();
    Seconds(1.1);
    // Clears the login's own "true" event, so the list checked below holds only the logout.
    calls = {};
    c->LogOut();
    // 0.2 s is short of the 0.35 s logout delay; the next 0.3 s brings it to 0.5 s.
    Seconds(0.2);
    EXPECT_EQ(calls.loggedOut, 0);
    Seconds(0.3);
    EXPECT_FALSE(sdk->IsLoggedIn());
    EXPECT_EQ(calls.loggedOut, 1);
    EXPECT_EQ(calls.events, (std::vector<bool>{false}));
}

TEST_F(LoginService, GameComponentActivatesTheApp) {
    auto sdk = Sdk();
    // This component needs no CheckRegister call: adding it is enough to start the SDK.
    Obj("Game")->AddComponent<Norva::Brava_FacebookController>();
    Frames(1);
    EXPECT_EQ(sdk->activations(), 0);
    Seconds(0.2);
    EXPECT_EQ(sdk->activations(), 1);
    // Once started, a new one activates at once.
    Obj("Game2")->AddComponent<Norva::Brava_FacebookController>();
    // Checked without moving time: with the SDK already started, the count rises as soon as the
    // component is added.
    EXPECT_EQ(sdk->activations(), 2);
}

TEST_F(LoginService, GameComponentReportsAFailedStart) {
    facebook::LocalFacebookConfig config;
    config.initSucceeds = false;
    auto sdk = Sdk(config);
    Obj("Game")->AddComponent<Norva::Brava_FacebookController>();
    // Well past the start delay, so the missing activation is due to the failure and not to a
    // short wait.
    Seconds(0.3);
    EXPECT_EQ(sdk->activations(), 0);
    EXPECT_TRUE(LogHas(engine::Log::Drain(), "Failed to Initialize the Facebook SDK"));
}

}  // namespace
