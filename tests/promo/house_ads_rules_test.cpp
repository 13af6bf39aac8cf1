/*
 * Checks the house-ad rules as plain functions, without engine, clock or stored settings.
 * ParseHouseAds turns a remote text into a list of ads, PlanSlots chooses which of them go into
 * the slots, and ApplyClick works out the new counter and clicked list, which the caller passes in
 * again with the next click. That clicked list ties the parts together: ApplyClick adds addresses
 * closed by ";", and the offering and planning functions read them to leave finished apps out.
 * Random choice comes in as a picker argument, so the tests can fix it and compare whole plans.
 */
#include "promo/house_ads_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using MoreApp::AdsItemType2;
using promo::ParseHouseAds;

AdsItemType2 Ad(std::string store, std::string catalogue = "", bool overwrite = false, int numberClick = 1) {
    AdsItemType2 ad;
    ad.storeUrl = std::move(store);
    // The title is built from ad.storeUrl because store has just been moved from and its content
    // can no longer be relied on.
    ad.title = "title of " + ad.storeUrl;
    ad.catalogue = std::move(catalogue);
    ad.overwrite = overwrite;
    ad.numberClick = numberClick;
    return ad;
}

// The one ad here has an address that no test text contains, so a test can tell a kept list from a
// replaced one.
std::vector<AdsItemType2> Previous() { return {Ad("https://old.example/app")}; }

TEST(HouseAdsParse, ReadsEveryKeyOfAnElementAndDefaultsTheMissingOnes) {
    std::vector<AdsItemType2> list = Previous();
    const auto r = ParseHouseAds(list, R"({"smart_house_ads":[
        {"app_name":"Jewel Pop","img_link":"https://cdn.example/j.png","store_link":"https://play.example/j",
         "number_click":"3","catalogue":"puzzle","overwrite":"TrUe"},
        {"store_link":"https://play.example/k"}]})");
    // The list had one ad before the call and has the two new ones after it: the new ads replace
    // the old list and are not appended to it.
    EXPECT_TRUE(r.replaced);
    EXPECT_TRUE(r.error.empty());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].title, "Jewel Pop");
    EXPECT_EQ(list[0].imageUrl, "https://cdn.example/j.png");
    EXPECT_EQ(list[0].storeUrl, "https://play.example/j");
    EXPECT_EQ(list[0].numberClick, 3);
    EXPECT_EQ(list[0].catalogue, "puzzle");
    EXPECT_TRUE(list[0].overwrite);
    EXPECT_EQ(list[1].storeUrl, "https://play.example/k");
    EXPECT_EQ(list[1].title, "");
    EXPECT_EQ(list[1].imageUrl, "");
    // One click is the default, so an ad without number_click is finished by its first click.
    EXPECT_EQ(list[1].numberClick, 1);
    EXPECT_EQ(list[1].catalogue, "");
    EXPECT_FALSE(list[1].overwrite);
}

TEST(HouseAdsParse, FieldValueForms) {
    // Numbers may come as JSON numbers or as text with a sign and outer spaces, so " -4 " gives
    // -4. For overwrite only true, as a boolean or as text in any letter case, counts. Other
    // simple values such as "yes", 1 or " true" with its leading space give false without an
    // error.
    struct Case {
        const char* element;
        int numberClick;
        bool overwrite;
    } cases[] = {
        {R"({"number_click":2})", 2, false},
        {R"({"number_click":" -4 "})", -4, false},
        {R"({"number_click":"+7"})", 7, false},
        {R"({"overwrite":"true"})", 1, true},
        {R"({"overwrite":"TRUE"})", 1, true},
        {R"({"overwrite":true})", 1, true},
        {R"({"overwrite":"yes"})", 1, false},
        {R"({"overwrite":"false"})", 1, false},
        {R"({"overwrite":1})", 1, false},
        {R"({"overwrite":" true"})", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        std::vector<AdsItemType2> list;
        const auto r = ParseHouseAds(list, std::string(R"({"smart_house_ads":[)") + c.element + "]}");
        EXPECT_TRUE(r.error.empty()) << r.error;
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].numberClick, c.numberClick);
        EXPECT_EQ(list[0].overwrite, c.overwrite);
    }
}

TEST(HouseAdsParse, TextsThatAreNoListLeaveThePreviousList) {
    // Valid JSON without the key, even a bare array, is no error, since the text may simply belong
    // to something else. Broken JSON, or the key with a value that is not an array, is one. In
    // both cases the list stays as it was.
    struct Case {
        const char* json;
        bool expectError;
    } cases[] = {
        {"", false},
        {R"({"list_view_ads":[{"store_link":"x"}]})", false},  // another list's key
        {R"({})", false},
        {R"([1,2,3])", false},
        {R"({"smart_house_ads":[{"store_link":"x"})", true},  // cut short
        {R"(not json at all)", true},
        {R"({"smart_house_ads":{"store_link":"x"}})", true},  // an object, not an array
        {R"({"smart_house_ads":"x"})", true},
        {R"({"smart_house_ads":null})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<AdsItemType2> list = Previous();
        const auto r = ParseHouseAds(list, c.json);
        EXPECT_FALSE(r.replaced);
        EXPECT_EQ(!r.error.empty(), c.expectError) << r.error;
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].storeUrl, "https://old.example/app");
    }
}

TEST(HouseAdsParse, ABadElementEndsTheReadKeepingTheOnesBefore) {
    // Numbers have to be whole and fit an int: "2.5" and 2.5 are refused and not rounded, and
    // 99999999999 is above the 32-bit maximum of 2147483647. An array as overwrite is an error,
    // unlike an unknown word, which just reads as false.
    struct Case {
        const char* bad;
    } cases[] = {
        {R"({"number_click":"two"})"},
        {R"({"number_click":"2.5"})"},
        {R"({"number_click":2.5})"},
        {R"({"number_click":"99999999999"})"},
        {R"({"number_click":""})"},
        {R"({"number_click":null})"},
        {R"({"app_name":["a"]})"},
        {R"({"store_link":{"u":"v"}})"},
        {R"({"overwrite":[]})"},
        {R"("just text")"},
        {R"(17)"},
        {R"(null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        std::vector<AdsItemType2> list = Previous();
        // The bad element stands third of four, so the result shows both that the two before it
        // are kept and that the good one after it is not reached.
        const std::string json = std::string(R"({"smart_house_ads":[{"store_link":"https://a"},{"store_link":"https://b"},)") +
                                 c.bad + R"(,{"store_link":"https://c"}]})";
        const auto r = ParseHouseAds(list, json);
        // replaced and error are both set here, so a caller cannot take an error to mean that the
        // old list is still in place.
        EXPECT_TRUE(r.replaced);
        EXPECT_FALSE(r.error.empty());
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].storeUrl, "https://a");
        EXPECT_EQ(list[1].storeUrl, "https://b");
    }
}

TEST(HouseAdsParse, HostileSizesAreBounded) {
    // A huge array keeps the first ads only.
    std::string many = R"({"smart_house_ads":[)";
    for (int i = 0; i < 5000; ++i) many += std::string(i ? "," : "") + R"({"store_link":"https://s/)" + std::to_string(i) + "\"}";
    many += "]}";
    std::vector<AdsItemType2> list;
    auto r = ParseHouseAds(list, many);
    EXPECT_EQ(list.size(), promo::kMaxHouseAds);
    // Cutting the list at the limit is also reported as an error, although the ads before the
    // limit are kept.
    EXPECT_FALSE(r.error.empty());
    // The addresses count from 0, so the last ad kept carries the limit minus one.
    EXPECT_EQ(list.back().storeUrl, "https://s/" + std::to_string(promo::kMaxHouseAds - 1));

    // Deep nesting and an oversized text are refused unread.
    std::string deep = R"({"smart_house_ads":)" + std::string(5000, '[') + std::string(5000, ']') + "}";
    list = Previous();
    r = ParseHouseAds(list, deep);
    EXPECT_FALSE(r.replaced);
    EXPECT_FALSE(r.error.empty());
    // 2u << 20 is 2 * 1048576 = 2097152 letters in a single title.
    std::string big = R"({"smart_house_ads":[{"app_name":")" + std::string(2u << 20, 'x') + R"("}]})";
    r = ParseHouseAds(list, big);
    EXPECT_FALSE(r.replaced);
    // The one ad is still that of Previous(), set before the nested text: neither refused text has
    // touched the list.
    EXPECT_EQ(list.size(), 1u);
}

TEST(ClickedList, EntriesAreComparedWhole) {
    const std::string clicked = "https://play.example/app2;https://play.example/x;";
    EXPECT_TRUE(promo::IsClicked(clicked, "https://play.example/app2"));
    EXPECT_TRUE(promo::IsClicked(clicked, "https://play.example/x"));
    EXPECT_FALSE(promo::IsClicked(clicked, "https://play.example/app"));  // the start of another address
    EXPECT_FALSE(promo::IsClicked(clicked, "play.example/x"));           // the end of another address
    // An empty address never counts as clicked; it is kept out of the slots by IsOfferable
    // instead.
    EXPECT_FALSE(promo::IsClicked(clicked, ""));
    EXPECT_FALSE(promo::IsClicked("https://play.example/a", "https://play.example/a"));  // no closing ";"
    EXPECT_FALSE(promo::IsOfferable("", Ad("")));  // nothing to open
    EXPECT_TRUE(promo::IsOfferable("", Ad("https://a")));
    EXPECT_TRUE(promo::IsOfferable("", Ad("market://details?id=com.brava.x")));
    // The first three have a scheme that is not accepted. The last one has a good scheme and is
    // refused for the space in it.
    for (const char* unopenable : {"javascript:alert(1)", "file:///etc/passwd", "intent://x", "https://a b"})
        EXPECT_FALSE(promo::IsOfferable("", Ad(unopenable))) << unopenable;
}

TEST(HouseAdsShow, SomethingToShowNeedsBothListsAndOneUnclickedApp) {
    const std::vector<AdsItemType2> big = {Ad("https://b1"), Ad("https://b2")};
    const std::vector<AdsItemType2> small = {Ad("https://s1")};
    EXPECT_TRUE(promo::HasSomethingToShow(big, small, ""));
    EXPECT_FALSE(promo::HasSomethingToShow({}, small, ""));
    EXPECT_FALSE(promo::HasSomethingToShow(big, {}, ""));
    EXPECT_TRUE(promo::HasSomethingToShow(big, small, "https://b1;https://b2;"));  // a small one is left
    EXPECT_TRUE(promo::HasSomethingToShow(big, small, "https://s1;https://b2;"));  // a big one is left
    // The order of the entries does not matter: the big ads are all listed here with the small one
    // between them.
    EXPECT_FALSE(promo::HasSomethingToShow(big, small, "https://b1;https://s1;https://b2;"));
}

// Always takes the first remaining candidate, so a plan reads in list order.
int First(int) { return 0; }

TEST(HouseAdsSlots, OneSmallAdPerCatalogueUnlessItMayOverwrite) {
    // expect holds positions in the case's small list. A clicked ad is dropped before catalogues
    // are claimed, so in the fifth case it does not block the second "puzzle" ad.
    struct Case {
        const char* name;
        std::vector<AdsItemType2> small;
        std::vector<size_t> expect;
    } cases[] = {
        {"two of one catalogue: only the first", {Ad("https://1", "puzzle"), Ad("https://2", "puzzle")}, {0}},
        {"the second may overwrite", {Ad("https://1", "puzzle"), Ad("https://2", "puzzle", true)}, {0, 1}},
        {"different catalogues", {Ad("https://1", "puzzle"), Ad("https://2", "word")}, {0, 1}},
        {"the big ad's catalogue is taken", {Ad("https://1", "casual"), Ad("https://2", "word")}, {1}},
        {"a clicked first lets the second in", {Ad("https://clicked", "puzzle"), Ad("https://2", "puzzle")}, {1}},
        {"one overwriting ad claims for the rest", {Ad("https://1", "casual", true), Ad("https://2", "casual")}, {0}},
    };
    // The big ad is placed first and claims "casual" before any small ad is looked at. That leaves
    // {1} in the fourth case; in the last one the overwriting ad still gets in, and the plain one
    // behind it does not.
    const std::vector<AdsItemType2> big = {Ad("https://big", "casual")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Five slots are more than any case has ads, so only the catalogue rule can leave one out.
        const auto plan = promo::PlanSlots(big, c.small, "https://clicked;", 5, First);
        ASSERT_TRUE(plan.big);
        EXPECT_EQ(*plan.big, 0u);
        EXPECT_EQ(plan.small, c.expect);
    }
}

TEST(HouseAdsSlots, RandomChoicesComeFromThePickerAndSlotsBeyondTheCandidatesStayOut) {
    const std::vector<AdsItemType2> big = {Ad("https://b0", "x"), Ad("https://b1", "y"), Ad("https://b2", "z")};
    const std::vector<AdsItemType2> small = {Ad("https://s0", "a"), Ad("https://s1", "b"), Ad("https://s2", "c")};
    std::vector<int> asked;
    // Notes how many candidates each choice had and takes the last of them.
    auto last = [&](int n) {
        asked.push_back(n);
        return n - 1;
    };
    // b0 clicked: the big candidates are b1, b2 and the last is b2.
    const auto plan = promo::PlanSlots(big, small, "https://b0;", 2, last);
    ASSERT_TRUE(plan.big);
    EXPECT_EQ(*plan.big, 2u);
    // The plan gives positions in the full lists, not among the candidates left. From b1 and b2
    // the picker takes position 1, which is index 2 of big. From s0, s1 and s2 it takes s2, then
    // s1 from the two that remain. Both slots are then full and s0 stays out, so the questions
    // were 2, 3 and 2.
    EXPECT_EQ(plan.small, (std::vector<size_t>{2, 1}));
    EXPECT_EQ(asked, (std::vector<int>{2, 3, 2}));

    // Everything clicked: no big ad, no small ones.
    const auto none = promo::PlanSlots(big, small, "https://b0;https://b1;https://b2;https://s0;https://s1;https://s2;",
                                       3, last);
    EXPECT_FALSE(none.big);
    EXPECT_TRUE(none.small.empty());

    // More slots than candidates: the plan covers only the candidates.
    const auto few = promo::PlanSlots(big, {Ad("https://s0", "a")}, "", 3, First);
    EXPECT_EQ(few.small.size(), 1u);

    // A picker out of range is held inside it.
    const auto wild = promo::PlanSlots(big, small, "", 3, [](int) { return 1000; });
    ASSERT_TRUE(wild.big);
    // The answer 1000 is held to the last of the three candidates, index 2, so a bad picker cannot
    // reach outside the list.
    EXPECT_EQ(*wild.big, 2u);
}

TEST(HouseAdsClick, CountsUpAndListsTheAddressOnceEnoughClicks) {
    // A numberClick of 0 or below acts as 1: such an app is listed on its first click.
    struct Case {
        int numberClick;
        int clicksUntilListed;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {-5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numberClick);
        // Another app is already listed, so the final check also shows that the new entry is added
        // behind it and leaves it unchanged.
        std::string clicked = "https://other;";
        int count = 0;
        int listedAt = 0;
        // Four clicks go one past the highest threshold of 3, so in each case at least one click
        // follows the listing and a second entry would show.
        for (int click = 1; click <= 4; ++click) {
            const auto r = promo::ApplyClick(clicked, "https://app", count, c.numberClick);
            EXPECT_EQ(r.count, count + 1);
            if (r.nowClicked) {
                EXPECT_EQ(listedAt, 0) << "listed twice";
                listedAt = click;
            }
            // The results go into the next call, as a caller does with its stored values.
            // nowClicked is true only for the click that adds the address, not for later ones.
            count = r.count;
            clicked = r.clickedList;
        }
        EXPECT_EQ(listedAt, c.clicksUntilListed);
        EXPECT_EQ(clicked, "https://other;https://app;");
    }
    // An address that starts another listed one is still listed itself.
    const auto r = promo::ApplyClick("https://app2;", "https://app", 0, 1);
    EXPECT_TRUE(r.nowClicked);
    EXPECT_EQ(r.clickedList, "https://app2;https://app;");
    // An address with the separator in it would corrupt the list: counted, not listed.
    const auto bad = promo::ApplyClick("", "https://a;b", 0, 1);
    EXPECT_EQ(bad.count, 1);
    EXPECT_FALSE(bad.nowClicked);
    EXPECT_EQ(bad.clickedList, "");
    // The stored count is outside data: below zero it counts as none, and it never wraps.
    EXPECT_EQ(promo::ApplyClick("", "https://app", -40, 3).count, 1);
    // A count below zero is raised to 0 before the click is added, which gives 1 here as well as
    // for -40. At INT_MAX the count stays put, because adding one would overflow a signed int.
    EXPECT_EQ(promo::ApplyClick("", "https://app", INT_MIN, 3).count, 1);
    EXPECT_EQ(promo::ApplyClick("", "https://app", INT_MAX, 3).count, INT_MAX);
}

}  // namespace
