/*
 * Checks the static calls a game uses to log events, crashes and user properties: with the
 * dependency flag false an event is dropped, with it true it is recorded with typed parameters.
 * The tests set that flag themselves instead of running a whole start, then read the fixture's
 * event and log records and clear them between calls so that each count belongs to one call. The
 * conversion of parameter values, the hook that lets a game extend its ad parameters, the log
 * lines for finished tasks and the reachability check are covered as well.
 */
#include <gtest/gtest.h>

#include "platform/engine/player_prefs.h"
#include "sdk/kernel/ad_type_log.h"
#include "sdk/kernel/log_parameter.h"
#include "sdk/remote_config/remote_fixture.h"

namespace {

class FrontEndTest : public sdktest::SdkTest {
protected:
    // The only event sent since the last call.
    eventlog::Event Single() {
        // Takes the events before clearing them, so a second call sees only what was sent in
        // between.
        auto events = Events();
        ClearEvents();
        EXPECT_EQ(events.size(), 1u);
        // EXPECT_EQ does not stop the test, so an empty list must not reach back().
        return events.empty() ? eventlog::Event{} : events.back();
    }
};

TEST_F(FrontEndTest, NotReadyFormsDropTheEventWithTheirExactErrorLine) {
    remote_config::FireBaseController::DependencyStatusAvailable = false;
    // The error line ends with the running time in seconds, so this fixes the 1.5 expected below.
    Seconds(1.5);
    // The two texts differ only in the space before the time. Which call uses which one is part of
    // the expected behaviour, so the table records it for each call.
    const std::string spaced = "Firebase Not ready to log event 1.5";
    const std::string joined = "Firebase Not ready to log event1.5";
    struct Case {
        std::function<void()> call;
        bool spacedForm;
    };
    const Case cases[] = {
        {[] { remote_config::FireBaseController::LogEvent("e"); }, true},
        {[] { remote_config::FireBaseController::LogEvent(kernel::EventNameEnum::level_start); }, true},
        {[] { remote_config::FireBaseController::LogEvent("e", "p", "text"); }, true},
        {[] { remote_config::FireBaseController::LogEventName("e"); }, false},
        {[] { remote_config::FireBaseController::LogEvent("e", "p", 3); }, false},
        {[] { remote_config::FireBaseController::LogEvent("e", "p", 0.5f); }, false},
        {[] { remote_config::FireBaseController::LogEvent("e", firebase::AnalyticsParameter("p", "v")); }, false},
        {[] {
             // The parameter list is spelled out as a vector to pick the overload that takes
             // several parameters.
             remote_config::FireBaseController::LogEvent(
                 "e", std::vector<kernel::LogParameter>{kernel::LogParameter("p", 1)});
         },
         false},
        {[] { remote_config::FireBaseController::SetScreenView("Home", "Menu"); }, false},
        {[] { remote_config::FireBaseController::EventLevelUp("hero", 2); }, false},
    };
    for (const auto& c : cases) {
        // Without this, lines from earlier cases would add to the count.
        ClearLog();
        c.call();
        EXPECT_EQ(CountLog(c.spacedForm ? spaced : joined, true), 1);
        // Also rules out that a call logs both texts.
        EXPECT_EQ(CountLog(c.spacedForm ? joined : spaced, true), 0);
    }
    EXPECT_TRUE(Events().empty());
    ClearLog();
    remote_config::FireBaseController::LogEvent("e", kernel::LogParameter("p", 1));
    EXPECT_EQ(CountLog("Firebase Not ready"), 0) << "the single-parameter form drops silently";
    // The flag is still false here, yet the property goes out.
    remote_config::FireBaseController::SetUserProperty("level", "3");
    EXPECT_EQ(CountEvents("user_property", "level"), 1) << "user properties are not gated";
}

TEST_F(FrontEndTest, EachFormSendsItsParameters) {
    // Opens the gate for the whole test; each call below must then send exactly one event, which
    // Single checks.
    remote_config::FireBaseController::DependencyStatusAvailable = true;
    remote_config::FireBaseController::LogEvent("rate_click", "stars", "5");
    auto e = Single();
    EXPECT_EQ(e.service, "firebase_analytics");
    EXPECT_EQ(e.to, "analytics");
    EXPECT_EQ(e.name, "rate_click");
    // Stops here on a wrong size, because the next lines index into the list.
    ASSERT_EQ(e.params.size(), 1u);
    EXPECT_EQ(e.params[0].type, eventlog::Param::Type::Text);
    EXPECT_EQ(e.params[0].text, "5");

    remote_config::FireBaseController::LogEvent("n", "count", 7);
    e = Single();
    ASSERT_EQ(e.params.size(), 1u);
    EXPECT_EQ(e.params[0].type, eventlog::Param::Type::Int);
    EXPECT_EQ(e.params[0].intValue, 7);

    remote_config::FireBaseController::LogEvent("f", "ratio", 0.25f);
    e = Single();
    EXPECT_EQ(e.params[0].type, eventlog::Param::Type::Double);
    // The float arrives as a double. 0.25 has an exact binary form, so it widens without a
    // rounding difference.
    EXPECT_DOUBLE_EQ(e.params[0].doubleValue, 0.25);

    // Enumeration values are sent under their own names, for the event as well as for its
    // parameters, and the parameters keep the order of the vector.
    remote_config::FireBaseController::LogEvent(
        kernel::EventNameEnum::show_interstitial,
        std::vector<kernel::LogParameter>{kernel::LogParameter(kernel::ParameterEnum::placement, "GameOver"),
                                          kernel::LogParameter(kernel::ParameterEnum::level, 4),
                                          kernel::LogParameter("flag", true)});
    e = Single();
    EXPECT_EQ(e.name, "show_interstitial");
    ASSERT_EQ(e.params.size(), 3u);
    EXPECT_EQ(e.params[0].name, "placement");
    EXPECT_EQ(e.params[0].text, "GameOver");
    EXPECT_EQ(e.params[1].name, "level");
    EXPECT_EQ(e.params[1].intValue, 4);
    // A bool is sent as the text True, not as a number.
    EXPECT_EQ(e.params[2].text, "True");

    // The arguments map in order to item_name, value, virtual_currency_name and placement.
    remote_config::FireBaseController::EventSpendVirtualCurrency("hint", 3, "coin", "shop");
    e = Single();
    EXPECT_EQ(e.name, "spend_virtual_currency");
    ASSERT_EQ(e.params.size(), 4u);
    EXPECT_EQ(e.params[0].name, "item_name");
    EXPECT_EQ(e.params[1].name, "value");
    EXPECT_EQ(e.params[1].intValue, 3);
    EXPECT_EQ(e.params[2].name, "virtual_currency_name");
    EXPECT_EQ(e.params[3].name, "placement");

    remote_config::FireBaseController::EventEarnVirtualCurrency("coin", 10, "daily");
    e = Single();
    EXPECT_EQ(e.name, "earn_virtual_currency");
    // The amount is sent first although it is the second argument; the last argument, daily,
    // arrives as the third parameter.
    EXPECT_EQ(e.params[0].name, "value");
    EXPECT_EQ(e.params[2].text, "daily");

    remote_config::FireBaseController::SetScreenView("Home", "Menu");
    e = Single();
    EXPECT_EQ(e.name, "screen_view");
    EXPECT_EQ(e.params[0].name, "screen_name");
    EXPECT_EQ(e.params[1].name, "screen_class");
}

TEST_F(FrontEndTest, CrashReportsAndUserIdReachCrashlytics) {
    remote_config::FireBaseController::DependencyStatusAvailable = true;
    remote_config::FireBaseController::LogCrash("breadcrumb");
    remote_config::FireBaseController::LogCrashException("bad state");
    // One call reaches two services: the crash reports and the analytics each get their own
    // user_id event.
    remote_config::FireBaseController::SetUserId("user-1");
    int logs = 0, nonFatal = 0, crashIds = 0, analyticsIds = 0;
    for (const auto& e : Events()) {
        // The calls share one event list, so each entry is told apart by its service and kind.
        if (e.service == "crashlytics" && e.kind == "log" && e.to == "crash") ++logs;
        if (e.service == "crashlytics" && e.kind == "non_fatal") ++nonFatal;
        if (e.service == "crashlytics" && e.kind == "user_id") ++crashIds;
        if (e.service == "firebase_analytics" && e.kind == "user_id") ++analyticsIds;
    }
    EXPECT_EQ(logs, 1);
    EXPECT_EQ(nonFatal, 1);
    EXPECT_EQ(crashIds, 1);
    EXPECT_EQ(analyticsIds, 1);
}

TEST_F(FrontEndTest, SetUserLevelStoresAndSetsTheProperty) {
    // The flag is still false. Level and mode are kept anyway, but the property is not sent and
    // the error line is logged, unlike a direct SetUserProperty, which is not gated.
    remote_config::FireBaseController::SetUserLevel(9, "classic");
    EXPECT_EQ(remote_config::FireBaseController::UserPropertyLevel(), 9);
    EXPECT_EQ(remote_config::FireBaseController::UserPropertyMode(), "classic");
    EXPECT_EQ(CountEvents("user_property", "level"), 0);
    EXPECT_EQ(CountLog("Firebase Not ready to log event", true), 1);
    remote_config::FireBaseController::DependencyStatusAvailable = true;
    remote_config::FireBaseController::SetUserLevel(10);
    ASSERT_EQ(CountEvents("user_property", "level"), 1);
    // The level is sent as text, because user properties are strings.
    EXPECT_EQ(Events().back().params[0].text, "10");
}

TEST(LogParameterTest, ValuesBecomeTypedParameters) {
    const kernel::LogParameter b("flag", true);
    ASSERT_TRUE(b.Param.has_value());
    EXPECT_EQ(b.type, kernel::ParamType::BooleanType);
    EXPECT_EQ(b.Param->text(), "True");
    EXPECT_EQ(kernel::LogParameter("flag", false).Param->text(), "False");
    // The last argument is the order, which is kept beside the value and is not part of it.
    const kernel::LogParameter f(kernel::ParameterEnum::value, 0.1f, 3);
    EXPECT_EQ(f.stringKey, "value");
    EXPECT_EQ(f.order, 3);
    // Compares with the widened 0.1f, since the literal 0.1 is a different double.
    EXPECT_DOUBLE_EQ(f.Param->floating(), static_cast<double>(0.1f));
    const kernel::LogParameter i(kernel::ParameterEnum::score, 12);
    EXPECT_EQ(i.Param->integer(), 12);
    EXPECT_EQ(kernel::LogParameter("k", "text").Param->text(), "text");
    // This constructor takes a value for every type and the ParamType picks one: IntType selects
    // the 5, while the text, the bool and the float are left out.
    const Norva::LogParameter full("k", kernel::ParamType::IntType, "ignored", true, 5, 1.0f, 2);
    EXPECT_EQ(full.Param->integer(), 5);
}

TEST(LogParameterDeathTest, TypeOutsideTheEnumerationStopsInEveryBuild) {
    // Runs the death test in a newly started process instead of continuing in a plain fork, which
    // matters when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 9 matches no enumerator, so no value can be picked; the constructor ends the process with
    // this message.
    EXPECT_DEATH(Norva::LogParameter("k", static_cast<kernel::ParamType>(9), "", false, 0, 0.0f, 0),
                 "a LogParameter was made with a ParamType outside its enumeration");
}

// A game's hook that keeps the incoming parameters and appends the step, so a test can see both
// that it ran and which step it got.
class CustomScript : public remote_config::CustomGetTrackingScript {
public:
    std::vector<kernel::LogParameter> GetAdmobLog(int step, const std::vector<kernel::LogParameter>& input,
                                                  kernel::AdTypeLog) override {
        auto out = input;
        out.emplace_back("step", step);
        return out;
    }
};

TEST_F(FrontEndTest, AdmobParametersPassThroughTheGameHook) {
    auto* fb = Obj("F")->AddComponent<remote_config::FireBaseController>();
    const std::vector<kernel::LogParameter> input{kernel::LogParameter("a", 1)};
    // With no script set, the parameters come back as they went in.
    auto same = fb->GetAdmobParameter(2, input, kernel::AdTypeLog::banner);
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same[0].stringKey, "a");
    remote_config::CustomGetTrackingScript base;
    // The base class hook changes nothing either, so a subclass only overrides what it needs.
    EXPECT_EQ(base.GetAdmobLog(2, input, kernel::AdTypeLog::banner).size(), 1u);
    fb->customTrackingScript = Obj("S")->AddComponent<CustomScript>();
    auto more = fb->GetAdmobParameter(4, input, kernel::AdTypeLog::banner);
    // One parameter from the input and one from the hook; the added one is last and carries the
    // step, 4.
    ASSERT_EQ(more.size(), 2u);
    EXPECT_EQ(more[1].intValue, 4);
}

}  // namespace

#include "platform/engine/application.h"

namespace {

class TaskLogTest : public sdktest::SdkTest {};

TEST_F(TaskLogTest, TaskCompletionLinesByOutcome) {
    // The result is true only for the completed task, so a caller can use it to decide whether to
    // go on. Cancellation and failure both give false and differ in what they log.
    EXPECT_TRUE(remote_config::FireBaseController::LogTaskCompletion(firebase::TaskResult::Completed(), "GetIdAsync"));
    EXPECT_EQ(CountLog("GetIdAsync completed"), 1);
    EXPECT_FALSE(remote_config::FireBaseController::LogTaskCompletion(firebase::TaskResult::Canceled(), "GetIdAsync"));
    EXPECT_EQ(CountLog("GetIdAsync canceled."), 1);
    EXPECT_FALSE(remote_config::FireBaseController::LogTaskCompletion(
        firebase::TaskResult::Faulted(firebase::kErrorInstallations, "no installations"), "GetIdAsync"));
    EXPECT_EQ(CountLog("GetIdAsync encounted an error.", true), 1);
    // A failed task logs a second line with the numeric code and the message; kErrorInstallations
    // prints as 3.
    EXPECT_EQ(CountLog("Error code=3: no installations", true), 1);
}

TEST_F(TaskLogTest, InternetConnectionByReachability) {
    // Either kind of network counts as a connection, local or carrier; only NotReachable gives
    // false.
    rt().app().SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(kernel::Kernel::IsInternetConnection());
    rt().app().SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(kernel::Kernel::IsInternetConnection());
    rt().app().SetReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(kernel::Kernel::IsInternetConnection());
}

}  // namespace
