/*
 * Posts typed analytics events and checks what reaches the recorded analytics and attribution
 * channels. A test fills an event object, calls Post, then uses Take to collect what was recorded
 * since the previous Take, and Filter to pick one channel. The flag given to Post decides whether
 * attribution gets a copy too. The static FirebaseReady gates the analytics side, so the fixture
 * turns it on before each test and some tests turn it off again. Parameter order is checked
 * throughout: the event's own fields, then the connection type, then extras.
 */
#include <gtest/gtest.h>

#include "analytics_test_support.h"
#include "platform/engine/player_prefs.h"
#include "sdk/analytics/norva_log_cross_promotion.h"
#include "sdk/analytics/norva_log_earn_virtual_currency.h"
#include "sdk/analytics/norva_log_in_app_purchase_appflyer.h"
#include "sdk/analytics/norva_log_last_screen_view.h"
#include "sdk/analytics/norva_log_level_end.h"
#include "sdk/analytics/norva_log_level_start.h"
#include "sdk/analytics/norva_log_screen_view.h"
#include "sdk/analytics/norva_log_show_interstitial.h"
#include "sdk/analytics/norva_log_spent_time.h"

namespace {

using analyticstest::Filter;
using analyticstest::FindParam;
using analyticstest::ParamNames;
using Names = std::vector<std::string>;

class EventObjects : public analyticstest::AnalyticsTest {
protected:
    // FirebaseReady is static and so outlives a single test. It is set here after the base setup,
    // whatever an earlier test left in it.
    void SetUp() override {
        AnalyticsTest::SetUp();
        Norva::NorvaAnalyticTracker::FirebaseReady = true;
    }
    // Posts and returns the one analytics event it produced.
    eventlog::Event PostOne(Norva::BaseNorvaAnalyticLog& log) {
        log.Post(false);
        auto events = Filter(Take(), "analytics");
        EXPECT_EQ(events.size(), 1u);
        return events.empty() ? eventlog::Event{} : events[0];
    }
    // A lost game with both scores set. Booster count, move count and the first-play flag keep
    // their defaults, and the tests below expect them to be sent all the same.
    Norva::NorvaLogLevelEnd GameOver() {
        Norva::NorvaLogLevelEnd end;
        end.level = "7";
        end.mode = "classic";
        end.play_time = 90;
        end.score = 1200;
        end.highest_score = 3400;
        end.success = false;
        end.lose_cause = "game_over";
        return end;
    }
};

TEST_F(EventObjects, LevelEndCarriesLoseCauseOnlyWhenLost) {
    auto lost = GameOver();
    auto e = PostOne(lost);
    EXPECT_EQ(e.name, "level_end");
    // Ten fields of the event itself, then the connection type. The order is part of what is
    // checked.
    EXPECT_EQ(ParamNames(e), (Names{"level", "mode", "use_booster_count", "play_time", "move_count", "score",
                                    "highest_score", "success", "is_first_play", "lose_cause",
                                    "network_connect_type"}));
    EXPECT_EQ(FindParam(e, "lose_cause")->text, "game_over");
    // The level is sent as text even when it is all digits, while the score stays an integer.
    EXPECT_EQ(FindParam(e, "level")->type, eventlog::Param::Type::Text);
    EXPECT_EQ(FindParam(e, "play_time")->intValue, 90);
    EXPECT_EQ(FindParam(e, "score")->type, eventlog::Param::Type::Int);

    // The copy still has lose_cause set to "game_over", so its absence below comes from the
    // success flag and not from an empty field.
    auto won = GameOver();
    won.success = true;
    e = PostOne(won);
    EXPECT_EQ(FindParam(e, "lose_cause"), nullptr);
    EXPECT_EQ(FindParam(e, "success")->text, "true");
}

TEST_F(EventObjects, LevelEndScoreLeftOutOnlyWhenNeverSet) {
    Norva::NorvaLogLevelEnd unset;
    unset.level = "1";
    auto e = PostOne(unset);
    EXPECT_EQ(FindParam(e, "score"), nullptr);
    EXPECT_EQ(FindParam(e, "highest_score"), nullptr);
    EXPECT_EQ(FindParam(e, "mode"), nullptr);

    // Zero is a real score and must be sent. Only a score that was never assigned is left out, so
    // unset cannot be represented by 0.
    Norva::NorvaLogLevelEnd zero;
    zero.level = "1";
    zero.score = 0;
    zero.highest_score = 0;
    e = PostOne(zero);
    ASSERT_NE(FindParam(e, "score"), nullptr);
    EXPECT_EQ(FindParam(e, "score")->intValue, 0);
    EXPECT_EQ(FindParam(e, "highest_score")->intValue, 0);
}

TEST_F(EventObjects, BooleanParameterIsCapitalisedButLevelEndFlagsAreNot) {
    auto end = GameOver();
    end.is_first_play = true;
    // Booleans added as extra parameters are written "True" and "False", while the event's own
    // flags are written in lower case. Reports that match on the text depend on this difference.
    end.SetExtraParameter({Norva::LogParameter(std::string("rewarded"), true),
                           Norva::LogParameter(std::string("skipped"), false)});
    auto e = PostOne(end);
    EXPECT_EQ(FindParam(e, "success")->text, "false");
    EXPECT_EQ(FindParam(e, "is_first_play")->text, "true");
    EXPECT_EQ(FindParam(e, "rewarded")->text, "True");
    EXPECT_EQ(FindParam(e, "skipped")->text, "False");
    // Extras come after the connection type.
    const auto names = ParamNames(e);
    // With two extras the list ends in network_connect_type, rewarded, skipped, so the connection
    // type is third from the end.
    EXPECT_EQ(names[names.size() - 3], "network_connect_type");
    EXPECT_EQ(names.back(), "skipped");
}

TEST_F(EventObjects, ConnectionTypeFollowsTheDevice) {
    const std::pair<engine::NetworkReachability, const char*> cases[] = {
        {engine::NetworkReachability::ReachableViaLocalAreaNetwork, "wifi"},
        {engine::NetworkReachability::NotReachable, "none"},
        {engine::NetworkReachability::ReachableViaCarrierDataNetwork, "mobile"},
    };
    for (const auto& [reach, text] : cases) {
        // Reachability is changed before each post. The cross-promotion event has no fields of its
        // own, so the connection type is its only parameter.
        rt().app().SetReachability(reach);
        Norva::NorvaLogCrossPromotion cross;
        auto e = PostOne(cross);
        EXPECT_EQ(e.name, "cross_pro");
        ASSERT_EQ(e.params.size(), 1u);
        EXPECT_EQ(FindParam(e, "network_connect_type")->text, text);
    }
}

TEST_F(EventObjects, NothingIsSentBeforeTheFirstFetchButSideEffectsHappen) {
    // Undoes the fixture's setting so that both posts below find analytics not ready.
    Norva::NorvaAnalyticTracker::FirebaseReady = false;
    Norva::NorvaLogLevelStart start;
    start.level = "3";
    start.mode = "classic";
    start.Post(false);
    Norva::NorvaLogScreenView screen;
    screen.screen_name = "InterstitialAds";
    screen.Post(false);

    const auto all = Take();
    EXPECT_TRUE(Filter(all, "analytics", "event").empty());
    EXPECT_TRUE(Filter(all, "attribution", "").empty());
    // User properties do not wait for FirebaseReady: the level start still sets "level" and the
    // screen view still sets "last_screen", in the order of the posts.
    const auto props = Filter(all, "analytics", "user_property");
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(props[0].name, "level");
    EXPECT_EQ(props[0].params[0].text, "3");
    EXPECT_EQ(props[1].name, "last_screen");
    // The screen is also stored in the player preferences, where it can be read back later.
    EXPECT_EQ(engine::PlayerPrefs::GetString("last_screen"), "InterstitialAds");
    auto lines = engine::Log::Drain();
    int notReady = 0;
    // Each comparison adds 0 or 1, so the sum is the number of matching lines: one for each of the
    // two refused posts.
    for (const auto& l : lines) notReady += l.text == "Firebase not ready : NorvaAnalyticTracker.FirebaseReady";
    EXPECT_EQ(notReady, 2);

    // Not queued: a later ready state sends nothing of the earlier posts.
    Norva::NorvaAnalyticTracker::FirebaseReady = true;
    // Lets frames run so that anything held back would have had a chance to go out.
    Frames(2);
    EXPECT_TRUE(Filter(Take(), "analytics").empty());
}

TEST_F(EventObjects, LevelStartSetsTheLevelPropertyFirstUnlessTold) {
    Norva::NorvaLogLevelStart start;
    start.level = "12";
    start.Post(false);
    auto all = Take();
    // Two records, in this order: the user property comes before the event, so the event is logged
    // with the new level already in place.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].kind, "user_property");
    EXPECT_EQ(all[1].name, "level_start");
    EXPECT_EQ(ParamNames(all[1]), (Names{"level", "network_connect_type"}));

    // Posting the same object again with the flag off leaves just the event.
    start.setUserProperty = false;
    start.Post(false);
    all = Take();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].name, "level_start");
}

TEST_F(EventObjects, ScreenViewRemembersTheLastScreenUnlessTold) {
    // With saveLastScreen left at its default, this post stores both the screen name and its
    // class.
    Norva::NorvaLogScreenView shown;
    shown.screen_name = "GameOver";
    shown.screen_class = "Popup";
    auto e = PostOne(shown);
    EXPECT_EQ(ParamNames(e), (Names{"screen_name", "screen_class", "network_connect_type"}));

    Norva::NorvaLogScreenView rewarded;
    rewarded.screen_name = "RewardedAds";
    // The ad screen is reported but not remembered, so "GameOver" remains the stored screen for
    // the check below.
    rewarded.saveLastScreen = false;
    e = PostOne(rewarded);
    EXPECT_EQ(ParamNames(e), (Names{"screen_name", "network_connect_type"}));
    EXPECT_EQ(engine::PlayerPrefs::GetString("last_screen"), "GameOver");

    // Takes no input of its own: it reads back the stored name and class and sends them as a
    // normal screen_view, setting the user property again on the way.
    Norva::NorvaLogLastScreenView back;
    back.Post(false);
    const auto all = Take();
    const auto props = Filter(all, "analytics", "user_property");
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(props[0].params[0].text, "GameOver");
    const auto events = Filter(all, "analytics");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "screen_view");
    EXPECT_EQ(FindParam(events[0], "screen_name")->text, "GameOver");
    EXPECT_EQ(FindParam(events[0], "screen_class")->text, "Popup");
}

TEST_F(EventObjects, InterstitialLevelIsAnIntLeftOutWhenUnset) {
    Norva::NorvaLogShowInterstitial inter;
    inter.placement = "GameOver";
    auto e = PostOne(inter);
    EXPECT_EQ(ParamNames(e), (Names{"placement", "network_connect_type"}));
    // Level 0 counts as set and is sent. Reusing the object also shows that a second post does not
    // repeat the parameters of the first.
    inter.level = 0;
    inter.mode = "classic";
    e = PostOne(inter);
    EXPECT_EQ(ParamNames(e), (Names{"placement", "level", "mode", "network_connect_type"}));
    EXPECT_EQ(FindParam(e, "level")->type, eventlog::Param::Type::Int);
}

TEST_F(EventObjects, NumbersTravelWithTheirTypes) {
    Norva::NorvaLogSpentTime spent;
    spent.placement = "home";
    // A float near this size can only step by 8192 and would change the number. A double holds
    // whole numbers exactly up to 2^53, so the equality check below is exact.
    spent.time_msec = 123456789012LL;  // beyond single precision
    auto e = PostOne(spent);
    ASSERT_EQ(FindParam(e, "time_msec")->type, eventlog::Param::Type::Double);
    EXPECT_EQ(FindParam(e, "time_msec")->doubleValue, 123456789012.0);

    Norva::NorvaLogEarnVirtualCurrency earn;
    earn.virtual_currency_name = "coin";
    earn.value = 2.5f;
    e = PostOne(earn);
    // Placement and the item fields were never set, yet they are sent. This event does not leave
    // out unset text the way the level events leave out mode.
    EXPECT_EQ(ParamNames(e), (Names{"virtual_currency_name", "value", "placement", "item_type", "item_id",
                                    "network_connect_type"}));
    // 2.5 has an exact binary form, so widening it from float to double loses nothing.
    EXPECT_EQ(FindParam(e, "value")->doubleValue, 2.5);
}

TEST_F(EventObjects, AttributionGetsTheSameListAsText) {
    auto end = GameOver();
    end.SetExtraParameter({Norva::LogParameter(std::string("extra"), std::string("x"))});
    // Passing true sends the event to attribution as well as analytics.
    end.Post(true);
    auto af = Filter(Take(), "attribution");
    ASSERT_EQ(af.size(), 1u);
    EXPECT_EQ(af[0].name, "level_end");
    EXPECT_EQ(ParamNames(af[0]), (Names{"level", "mode", "use_booster_count", "play_time", "move_count", "score",
                                        "highest_score", "success", "is_first_play", "lose_cause",
                                        "network_connect_type", "extra"}));
    EXPECT_EQ(FindParam(af[0], "level")->text, "7");
    EXPECT_EQ(FindParam(af[0], "score")->text, "");  // numbers carry no text
    EXPECT_EQ(FindParam(af[0], "success")->text, "false");
    EXPECT_EQ(FindParam(af[0], "network_connect_type")->text, "wifi");

    // Before the first fetch attribution still gets the event's own list.
    Norva::NorvaAnalyticTracker::FirebaseReady = false;
    end.Post(true);
    const auto all = Take();
    EXPECT_TRUE(Filter(all, "analytics").empty());
    af = Filter(all, "attribution");
    ASSERT_EQ(af.size(), 1u);
    // The full list above has 12 names. Without the connection type and the extra parameter, 10
    // are left, which shows that those two are added only once analytics is ready.
    EXPECT_EQ(af[0].params.size(), 10u);
}

TEST_F(EventObjects, PurchaseGoesToAttributionOnly) {
    Norva::NorvaLogInAppPurchaseAppflyer buy;
    buy.af_revenue = "0.99";
    buy.af_quantity = 3;
    buy.af_currency = "USD";
    // This Post takes no flag, as the purchase has a single destination. Fields that were not
    // filled in are still listed, in a fixed order.
    buy.Post();
    const auto all = Take();
    EXPECT_TRUE(Filter(all, "analytics").empty());
    const auto af = Filter(all, "attribution");
    ASSERT_EQ(af.size(), 1u);
    EXPECT_EQ(af[0].name, "af_purchase");
    EXPECT_EQ(ParamNames(af[0]), (Names{"af_revenue", "af_quantity", "af_content_type", "af_content_id",
                                        "af_order_id", "af_receipt_id", "af_currency"}));
    // The quantity is turned into text before sending, unlike the level-end score, which reaches
    // attribution with empty text.
    EXPECT_EQ(FindParam(af[0], "af_quantity")->text, "3");
}

TEST_F(EventObjects, ParameterMadeWithoutAValueIsLeftOut) {
    Norva::NorvaLogCrossPromotion cross;
    // A default-made parameter is dropped without disturbing the ones after it.
    cross.SetExtraParameter({Norva::LogParameter(), Norva::LogParameter(std::string("good"), 1)});
    const auto e = PostOne(cross);
    EXPECT_EQ(ParamNames(e), (Names{"network_connect_type", "good"}));
}

}  // namespace
