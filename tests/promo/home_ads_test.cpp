/*
 * Tests the house-ad panel from the remote texts to the opened store page. The texts sit in static
 * FireBaseController2 values, which the controller reads once its five-second wait is over;
 * showing the panel then picks ads for the slots, and a slot goes live two seconds later. Clicks
 * are kept in the preferences as a count per store address and as one list of finished addresses,
 * and that list decides whether the panel is still worth showing. Most tests therefore load, show,
 * wait 2.1 seconds and then tap, and they empty the log or event record just before the step they
 * measure.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <thread>

#include "platform/engine/game_object.h"
#include "platform/engine/tap_targets.h"
#include "platform/engine/ui.h"
#include "platform/imageio/desktop/png_writer.h"
#include "promo/ads_item.h"
#include "promo/promo_debug.h"
#include "promo/screen_sdk_link.h"
#include "promo/smart_more_app_builder.h"
#include "promo_fixture.h"
#include "screens/bootrap.h"
#include "support/flow_state.h"
#include "support/http_test_server.h"

namespace {

using game::Brava_GameState;
using game::FireBaseController2;
using promo::AdsItem;
using promo::Brava_HomeAdsCtr;
using promotest::AdSpec;
using promotest::HouseAds;
using State = Brava_GameState::State;

class HomeAds : public promotest::PromoTest {
protected:
    // The panel with its lists read (the 5 s read is run through).
    Brava_HomeAdsCtr* Loaded(const std::vector<AdSpec>& big, const std::vector<AdSpec>& small, int smallSlots = 3) {
        // The values must be in place before the read at five seconds; the 0.1 s on top makes sure
        // that moment has passed.
        FireBaseController2::list_big_ads_value = HouseAds(big);
        FireBaseController2::list_small_ads_value = HouseAds(small);
        Brava_HomeAdsCtr* ctr = promo::BuildSmartMoreApp({smallSlots});
        Seconds(5.1);
        return ctr;
    }
    // Goes through the real pointer path instead of calling the click handler. Press and release
    // each get a frame of their own, so the engine sees two separate events.
    void Tap(const std::string& target) {
        engine::GameObject* o = engine::TapTargets::Find(target);
        ASSERT_NE(o, nullptr) << target;
        engine::Vec2 p;
        ASSERT_TRUE(engine::TapTargets::ScreenPoint(o, p)) << target;
        rt().PointerDownScreen(p);
        Frames(1);
        rt().PointerUpScreen(p);
        Frames(1);
    }
    // The addresses in this text each end with a semicolon, and an app appears here only after its
    // required number of clicks.
    static std::string Clicked() { return engine::PlayerPrefs::GetString("LIST_MORE_APP_CLICKED_KEY", ""); }
};

// Building again hands back the existing controller, and a second one added by hand is gone after
// a frame together with its whole object, leaving instance unchanged.
TEST_F(HomeAds, OneControllerForTheWholeRun) {
    Brava_HomeAdsCtr* ctr = promo::BuildSmartMoreApp();
    ASSERT_EQ(Brava_HomeAdsCtr::instance, ctr);
    EXPECT_TRUE(ctr->gameObject()->persistent());
    EXPECT_EQ(promo::BuildSmartMoreApp(), ctr);
    engine::GameObject* second = Obj("SecondHomeAds");
    second->AddComponent<Brava_HomeAdsCtr>();
    Frames(1);
    EXPECT_EQ(Brava_HomeAdsCtr::instance, ctr);
    EXPECT_EQ(engine::GameObject::Find("SecondHomeAds"), nullptr);
    EXPECT_FALSE(ctr->panelShown());
    EXPECT_EQ(ctr->listSmallAds.size(), 3u);
}

TEST_F(HomeAds, TheListsAreReadFiveSecondsAfterStartAndOnlyUntilLoaded) {
    FireBaseController2::list_big_ads_value = HouseAds({{"https://s/big", "Big"}});
    FireBaseController2::list_small_ads_value = HouseAds({{"https://s/small", "Small"}});
    Brava_HomeAdsCtr* ctr = promo::BuildSmartMoreApp();
    // 4.9 s is just before the read, and the 0.2 s below brings the clock to 5.1 s, just after it.
    Seconds(4.9);
    EXPECT_FALSE(ctr->isLoaded);
    EXPECT_TRUE(ctr->adsinfo.smart_more_app.list_big_ad.empty());
    Seconds(0.2);
    EXPECT_TRUE(ctr->isLoaded);
    ASSERT_EQ(ctr->adsinfo.smart_more_app.list_big_ad.size(), 1u);
    EXPECT_EQ(ctr->adsinfo.smart_more_app.list_small_ad[0].title, "Small");
    // A later remote change is not read again by itself.
    FireBaseController2::list_big_ads_value = HouseAds({{"https://s/other", "Other"}});
    Seconds(10);
    EXPECT_EQ(ctr->adsinfo.smart_more_app.list_big_ad[0].storeUrl, "https://s/big");
}

// Both lists are needed: a filled big list with an empty small one does not count as loaded, and
// the check then refuses the panel.
TEST_F(HomeAds, AnEmptyListLeavesThePanelUnloaded) {
    FireBaseController2::list_big_ads_value = HouseAds({{"https://s/big", "Big"}});
    FireBaseController2::list_small_ads_value = "";
    Brava_HomeAdsCtr* ctr = promo::BuildSmartMoreApp();
    Seconds(5.1);
    EXPECT_FALSE(ctr->isLoaded);
    EXPECT_FALSE(ctr->CheckToShowSmartMoreApp());
}

// A text that parses but lacks the smart_house_ads key leaves the earlier list as it was and
// writes no error, in contrast to malformed text, which does log one.
TEST_F(HomeAds, ATextWithoutTheHouseAdKeyKeepsTheLists) {
    Brava_HomeAdsCtr* ctr = Loaded({{"https://s/big", "Big"}}, {{"https://s/small", "Small"}});
    ASSERT_TRUE(ctr->isLoaded);
    FireBaseController2::list_big_ads_value = R"({"list_view_ads":[{"store_link":"https://s/x"}]})";
    FireBaseController2::list_small_ads_value = R"({"something_else":1})";
    engine::Log::Drain();
    ctr->GetInfoAdsFromFirebase();
    EXPECT_TRUE(ctr->isLoaded);
    EXPECT_EQ(ctr->adsinfo.smart_more_app.list_big_ad[0].storeUrl, "https://s/big");
    EXPECT_EQ(ctr->adsinfo.smart_more_app.list_small_ad[0].storeUrl, "https://s/small");
    EXPECT_EQ(ErrorLines(), 0);
}

// Each row gives the two texts, the number of ads kept from each, and the error lines for both
// together. In the second row each text has two elements and keeps one, giving 1, 1 and two lines.
// In the last row the big text logs one line, while the empty small text logs none. A bad text on
// one side does not affect the other: in the first row the small ad is still kept.
TEST_F(HomeAds, HostileRemoteTextsGiveOneLineEachAndNoCrash) {
    struct Case {
        const char* big;
        const char* small;
        size_t bigKept, smallKept;
        int errorLines;
    } cases[] = {
        {"{not json", R"({"smart_house_ads":[{"store_link":"https://s"}]})", 0, 1, 1},
        {R"({"smart_house_ads":[{"store_link":"https://a"},{"number_click":"many"}]})",
         R"({"smart_house_ads":[{"store_link":7}, {"store_link":[1]}]})", 1, 1, 2},
        {R"({"smart_house_ads":"nope"})", R"({"smart_house_ads":[null]})", 0, 0, 2},
        {R"({"smart_house_ads":[{"app_name":{"deep":{"deeper":1}}}]})", "", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.big);
        engine::GameObject* o = Obj("Ctr");
        auto* ctr = o->AddComponent<Brava_HomeAdsCtr>();
        FireBaseController2::list_big_ads_value = c.big;
        FireBaseController2::list_small_ads_value = c.small;
        engine::Log::Drain();
        // Called directly, so the five-second wait plays no part and the counted lines come from
        // this one read.
        ctr->GetInfoAdsFromFirebase();
        EXPECT_EQ(ctr->adsinfo.smart_more_app.list_big_ad.size(), c.bigKept);
        EXPECT_EQ(ctr->adsinfo.smart_more_app.list_small_ad.size(), c.smallKept);
        EXPECT_EQ(ErrorLines(), c.errorLines);
        engine::GameObject::Destroy(o);
        Frames(1);
        // The next round adds a new controller, which would be taken for a duplicate and removed
        // if instance still pointed at an old one.
        Brava_HomeAdsCtr::instance = nullptr;
    }
}

TEST_F(HomeAds, CheckWritesItsTwoLines) {
    Brava_HomeAdsCtr* ctr = Loaded({{"https://s/big", "Big"}}, {{"https://s/small", "Small"}});
    // Reading the lines also removes them, so this call throws away what loading wrote and the
    // next read holds only the check's own lines.
    InfoLines();
    EXPECT_TRUE(ctr->CheckToShowSmartMoreApp());
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"CheckToShowSmartMoreApp", "CheckToShowSmartMoreApp: True"}));
    engine::PlayerPrefs::SetString("LIST_MORE_APP_CLICKED_KEY", "https://s/big;https://s/small;");
    EXPECT_FALSE(ctr->CheckToShowSmartMoreApp());
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"CheckToShowSmartMoreApp", "CheckToShowSmartMoreApp: False"}));
}

// Runs the start-up path through Brava_Bootrap with the interstitial calls replaced by recorders.
// Exactly one of two things should happen at each step: the panel opens and the state becomes
// MoreApp, or the state stays Ingame and one interstitial is requested.
TEST_F(HomeAds, TheStartOfTheAppShowsThePanelOnlyWhileAnAppIsUnclicked) {
    Brava_HomeAdsCtr* ctr = Loaded({{"https://s/big", "Big"}}, {{"https://s/small1", "One"}, {"https://s/small2", "Two"}});
    promo::ConnectScreenSdk();
    std::vector<std::string> interstitials;
    screens::Brava_ScreenSdk::isInterstitialAdsReady = [] { return true; };
    screens::Brava_ScreenSdk::showInterstitial = [&](const std::string& placement, bool, int level) {
        interstitials.push_back(placement + ":" + std::to_string(level));
        return true;
    };
    FireBaseController2::display_home_ads_value = true;
    FireBaseController2::display_intertitial_ads_value = true;
    // With the ratios fixed at 100 and 0 for the whole test, the list of clicked apps is the only
    // input that changes between steps.
    FireBaseController2::home_ads_ratio_value = 100;
    FireBaseController2::mobile_network_ads_ratio_value = 0;
    auto* boot = Obj("Boot")->AddComponent<screens::Brava_Bootrap>();
    screens::Brava_Bootrap::isShowHomeAds = true;  // a later launch

    struct Step {
        const char* clicked;
        bool expectPanel;
    } steps[] = {
        {"", true},
        {"https://s/big;https://s/small1;", true},                   // one small app left
        {"https://s/big;https://s/small1;https://s/small2;", false},  // every app clicked
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.clicked);
        interstitials.clear();
        engine::PlayerPrefs::SetString("LIST_MORE_APP_CLICKED_KEY", s.clicked);
        testsupport::EnterState(State::Ingame);
        boot->ShowMoreApp();
        EXPECT_EQ(ctr->panelShown(), s.expectPanel);
        EXPECT_EQ(Brava_GameState::state, s.expectPanel ? State::MoreApp : State::Ingame);
        EXPECT_EQ(interstitials, s.expectPanel ? std::vector<std::string>{}
                                               : std::vector<std::string>{"OnStartApp:" + std::to_string(INT_MAX)});
        // The panel is closed after each step; otherwise a later step could find it still open
        // from the one before.
        ctr->HideSmartMoreApp();
    }
}

// Follows one fill over time. Right after showing, the slots are visible but have no address; at
// 1.5 s a tap still does nothing; past 2 s title, address and download button are all there. The
// small ads are given different catalogues, x and y, so that both are offered.
TEST_F(HomeAds, ShowingFillsTheSlotsWhichGoLiveAfterTwoSeconds) {
    Brava_HomeAdsCtr* ctr = Loaded({{"https://s/big", "Big"}}, {{"https://s/a", "A", "x"}, {"https://s/b", "B", "y"}});
    InfoLines();
    ctr->ShowSmartMoreApp();
    EXPECT_TRUE(ctr->panelShown());
    EXPECT_EQ(EventTexts(), (std::vector<std::string>{"show_more_app"}));
    EXPECT_EQ(InfoLines().front(), "LoadSmartMoreApp");
    AdsItem* big = ctr->bigAds;
    EXPECT_TRUE(big->gameObject()->activeSelf());
    EXPECT_FALSE(big->isLoaded);
    EXPECT_TRUE(big->AppStoreUrl.empty());
    EXPECT_TRUE(big->Loading->activeSelf());
    EXPECT_FALSE(big->download->gameObject()->activeSelf());
    // Two small candidates for three slots: the third stays out of sight.
    EXPECT_TRUE(ctr->listSmallAds[0]->gameObject()->activeSelf());
    EXPECT_TRUE(ctr->listSmallAds[1]->gameObject()->activeSelf());
    EXPECT_FALSE(ctr->listSmallAds[2]->gameObject()->activeSelf());
    // The two shown stand centred under the big one.
    const float left = ctr->listSmallAds[0]->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition.x;
    const float right = ctr->listSmallAds[1]->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition.x;
    // Equal distances on either side of zero mean the pair is centred, and the gap of more than
    // 200 shows that the icons were moved apart.
    EXPECT_FLOAT_EQ(left, -right);
    EXPECT_GT(right - left, 200);

    // A tap before the slot is live opens nothing and logs nothing.
    Seconds(1.5);
    analytics->events.clear();
    Tap("more_app_big");
    EXPECT_TRUE(rt().app().TakeOpened().empty());
    EXPECT_TRUE(analytics->events.empty());
    // The click count is stored under the store address itself, so 0 here shows that the early tap
    // was not counted.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("https://s/big", 0), 0);

    Seconds(0.6);
    EXPECT_TRUE(big->isLoaded);
    EXPECT_EQ(big->AppStoreUrl, "https://s/big");
    EXPECT_EQ(big->AppTitle, "Big");
    EXPECT_EQ(big->titleText->text, "Big");
    EXPECT_FALSE(big->Loading->activeSelf());
    EXPECT_TRUE(big->download->gameObject()->activeSelf());
    std::vector<std::string> smallTitles = {ctr->listSmallAds[0]->AppTitle, ctr->listSmallAds[1]->AppTitle};
    // Which small ad lands in which slot is not part of the rule, so the titles are sorted before
    // comparing.
    std::sort(smallTitles.begin(), smallTitles.end());
    EXPECT_EQ(smallTitles, (std::vector<std::string>{"A", "B"}));

    const json::JsonValue dump = promo::debug::MoreAppDump();
    EXPECT_TRUE(dump.Get("panelShown").AsBool());
    EXPECT_EQ(dump.Get("big").Get("title").AsString(), "Big");
    EXPECT_EQ(dump.Get("big").Get("storeUrl").AsString(), "https://s/big");
    EXPECT_TRUE(dump.Get("big").Get("loaded").AsBool());
    EXPECT_EQ(dump.Get("small").Size(), 3u);
    EXPECT_FALSE(dump.Get("small")[2].Get("shown").AsBool());
}

// The last field of the ad is the number of clicks needed. The first tap raises the count to 1 and
// opens the store, but the app is not yet listed as clicked; the second reaches 2 and lists it.
// The same address stands in both lists, so that single entry covers every ad and the panel is no
// longer offered.
TEST_F(HomeAds, AnAppWithNumberClickTwoNeedsTwoClicks) {
    Brava_HomeAdsCtr* ctr = Loaded({{"https://s/big", "Big", "", "false", 2}}, {{"https://s/big", "Big", "", "false", 2}});
    ctr->ShowSmartMoreApp();
    Seconds(2.1);
    analytics->events.clear();
    Tap("more_app_big");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("https://s/big", 0), 1);
    EXPECT_EQ(Clicked(), "");
    EXPECT_TRUE(ctr->CheckToShowSmartMoreApp());
    EXPECT_EQ(EventTexts(), (std::vector<std::string>{"click_more_app app_link=https://s/big",
                                                      "click_more_app app_title=Big"}));
    Tap("more_app_big");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("https://s/big", 0), 2);
    EXPECT_EQ(Clicked(), "https://s/big;");
    EXPECT_FALSE(ctr->CheckToShowSmartMoreApp());
    EXPECT_EQ(rt().app().TakeOpened(), (std::vector<std::string>{"https://s/big", "https://s/big"}));
    // A third click counts on but lists the address only once.
    Tap("more_app_big");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("https://s/big", 0), 3);
    EXPECT_EQ(Clicked(), "https://s/big;");
}

TEST_F(HomeAds, RefillingASlotNeverMixesTwoApps) {
    Brava_HomeAdsCtr* ctr = Loaded({{"https://s/one", "One"}, {"https://s/two", "Two"}}, {{"https://s/small", "S"}});
    ctr->ShowSmartMoreApp();
    Seconds(2.1);
    const std::string first = ctr->bigAds->AppStoreUrl;
    ASSERT_FALSE(first.empty());
    // Marking the app now in the slot as clicked leaves only the other big ad to choose, so the
    // refill has to change the app.
    engine::PlayerPrefs::SetString("LIST_MORE_APP_CLICKED_KEY", first + ";");
    ctr->LoadSmartMoreApp();
    // Until the new fill is live the slot opens nothing rather than the old app.
    EXPECT_TRUE(ctr->bigAds->AppStoreUrl.empty());
    // One second is still inside the two-second wait; the 1.1 s that follows carries it past the
    // end.
    Seconds(1);
    EXPECT_TRUE(ctr->bigAds->AppStoreUrl.empty());
    Seconds(1.1);
    EXPECT_NE(ctr->bigAds->AppStoreUrl, first);
    EXPECT_FALSE(ctr->bigAds->AppStoreUrl.empty());
    EXPECT_EQ(ctr->bigAds->AppTitle, ctr->bigAds->AppStoreUrl == "https://s/one" ? "One" : "Two");
}

TEST_F(HomeAds, TheCloseButtonHidesThePanel) {
    Brava_HomeAdsCtr* ctr = Loaded({{"https://s/big", "Big"}}, {{"https://s/small", "S"}});
    for (State before : {State::MoreApp, State::GameOver}) {
        ctr->ShowSmartMoreApp();
        // Set after showing, so that the state under test is the one in force when the button is
        // pressed. Closing from MoreApp returns to Ingame, while a finished game stays at
        // GameOver.
        testsupport::EnterState(before);
        Tap("more_app_close");
        EXPECT_FALSE(ctr->panelShown());
        EXPECT_EQ(Brava_GameState::state, before == State::GameOver ? State::GameOver : State::Ingame);
    }
    // Filling needs the panel on screen.
    InfoLines();
    ctr->LoadSmartMoreApp();
    EXPECT_TRUE(InfoLines().empty());
}

// Encodes a plain picture of the given size. The string is built from the byte range because PNG
// data contains zero bytes, at which a C-string copy would stop.
std::string Png(int w, int h) {
    imageio::Image image(w, h);
    for (auto& b : image.rgba) b = 180;
    const auto bytes = imageio::PngWriter::Encode(image);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(HomeAds, PicturesComeFromTheNetworkAndAFailedOneLeavesAWorkingLink) {
    testsupport::HttpTestServer server;
    server.Route("/big.png", 200, Png(32, 20));
    server.Route("/missing.png", 404, "gone");
    server.Route("/huge.png", 200, std::string(3u * 1024u * 1024u, 'p'));
    std::string corrupt = Png(16, 16);
    // The PNG signature takes 8 bytes and the IHDR chunk 25, so byte 40 is the last letter of the
    // next chunk's type. XOR with a non-zero value is certain to change it.
    corrupt[40] = static_cast<char>(corrupt[40] ^ 0x33);
    server.Route("/corrupt.png", 200, corrupt);

    // One catalogue each, so all three small ads are offered.
    Brava_HomeAdsCtr* ctr = Loaded({{"https://s/big", "Big", "b", "false", 1, server.Url("/big.png")}},
                                   {{"https://s/m", "M", "1", "false", 1, server.Url("/missing.png")},
                                    {"https://s/h", "H", "2", "false", 1, server.Url("/huge.png")},
                                    {"https://s/c", "C", "3", "false", 1, server.Url("/corrupt.png")}});
    engine::Log::Drain();
    ctr->ShowSmartMoreApp();
    int errors = 0;
    // Downloads take real time, while Frames moves only the engine on, so each round also sleeps 2
    // ms. The loop ends once three errors and the big picture have arrived, or after 4000 rounds,
    // which is at least 8 s of sleeping.
    for (int i = 0; i < 4000 && (errors < 3 || !ctr->bigAds->hasPicture()); ++i) {
        Frames(1);
        errors += ErrorLines();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(ctr->bigAds->hasPicture());
    const std::string name = ctr->bigAds->AppImage->sprite;
    EXPECT_EQ(name, net::PictureRegistry::NameForUrl(server.Url("/big.png")));
    ASSERT_NE(net::PictureRegistry::Find(name), nullptr);
    EXPECT_EQ(net::PictureRegistry::Find(name)->width, 32);
    EXPECT_EQ(errors, 3);  // one line for each failed picture
    for (AdsItem* slot : ctr->listSmallAds) {
        EXPECT_FALSE(slot->hasPicture());
        EXPECT_EQ(slot->AppImage->sprite, "app_icon");
    }
    // The failed slots still open their apps.
    Seconds(2.1);
    // Empties the record of opened addresses, so that the list read after the taps holds only the
    // three small ads.
    rt().app().TakeOpened();
    for (int i = 0; i < 3; ++i) Tap("more_app_small" + std::to_string(i));
    auto opened = rt().app().TakeOpened();
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://s/c", "https://s/h", "https://s/m"}));

    // Shown again, the picture already here is used without a new download.
    ctr->LoadSmartMoreApp();
    EXPECT_TRUE(ctr->bigAds->hasPicture());
    EXPECT_EQ(ctr->bigAds->AppImage->sprite, name);
    // The count is still 1 after the second fill, so the picture came from the registry, where it
    // is kept under a name made from its address.
    EXPECT_EQ(server.RequestCount("/big.png"), 1);
}

}  // namespace
