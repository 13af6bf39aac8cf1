/*
 * Tests the scrolling row of app icons, from its JSON text to the opened store page. Ten seconds
 * after the start the row compares the remote text with its built-in one and builds icons from
 * whichever applies; most tests skip that wait by setting JsonData and calling ParseJsonData
 * themselves. Parsing keeps one app per type, places the icons 210 units apart and sets the
 * content width, which RowScroll then uses to centre or limit the row. Icons are looked up by app
 * name where their order could matter, and a frame is run after a rebuild before the child objects
 * are counted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "effects/icon_eff_ctr.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/tap_targets.h"
#include "platform/engine/ui.h"
#include "platform/imageio/desktop/png_writer.h"
#include "promo/list_view_ads_ctr.h"
#include "promo/list_view_builder.h"
#include "promo/list_view_item_model.h"
#include "promo/promo_debug.h"
#include "promo/row_scroll.h"
#include "promo_fixture.h"
#include "support/http_test_server.h"

namespace {

using game::FireBaseController2;
using promo::Brava_ListViewAdsCtr;
using promo::Brava_ListViewItemModel;

std::string Element(const std::string& name, const std::string& type, const std::string& image = "") {
    return R"({"app_name":")" + name + R"(","img_link":")" + image + R"(","store_link":"https://store/)" + name +
           R"(","type_app":")" + type + R"("})";
}

std::string List(const std::vector<std::string>& elements) {
    std::string s = R"({"list_view_ads":[)";
    // The comma goes before each element but the first, so an empty vector still gives a valid,
    // empty array.
    for (size_t i = 0; i < elements.size(); ++i) s += (i ? "," : "") + elements[i];
    return s + "]}";
}

class ListView : public promotest::PromoTest {
protected:
    // Creates a new Home object with its own canvas each time. A test that needs a second row
    // destroys the first Home, so that its targets and timers do not mix with the new ones.
    Brava_ListViewAdsCtr* Row(const std::string& builtIn = "") {
        engine::GameObject* home = Obj("Home");
        home->AddComponent<engine::Canvas>();
        promo::ListViewLayout layout;
        layout.builtInList = builtIn;
        return promo::BuildListViewAds(home, layout);
    }
    void Tap(const std::string& target) {
        engine::GameObject* o = engine::TapTargets::Find(target);
        ASSERT_NE(o, nullptr) << target;
        engine::Vec2 p;
        ASSERT_TRUE(engine::TapTargets::ScreenPoint(o, p));
        rt().PointerDownScreen(p);
        Frames(1);
        rt().PointerUpScreen(p);
        Frames(1);
    }
    static std::vector<std::string> Names(const Brava_ListViewAdsCtr* row) {
        std::vector<std::string> out;
        for (auto* m : row->listViewAds) out.push_back(m->app_name);
        return out;
    }
};

// The clock stops at 9.9 s, where the row is still empty, and then goes to 10.1 s. The remote text
// differs from the built-in one, so it replaces JsonData and only its app is shown.
TEST_F(ListView, TheRemoteListIsTakenTenSecondsAfterStartWhenItDiffers) {
    FireBaseController2::list_view_ads_value = List({Element("remote", "x")});
    Brava_ListViewAdsCtr* row = Row(List({Element("builtin", "x")}));
    Seconds(9.9);
    EXPECT_TRUE(row->listViewAds.empty());
    InfoLines();
    Seconds(0.2);
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"ListViewAds Changed", "LoadAdsFromFirebase"}));
    EXPECT_EQ(Names(row), (std::vector<std::string>{"remote"}));
    EXPECT_EQ(row->JsonData, FireBaseController2::list_view_ads_value);
}

// An empty remote text counts as no change, just like an identical one, and the built-in list is
// loaded. With both texts empty the load line is missing too, because there is nothing to build.
TEST_F(ListView, TheBuiltInListStaysWhenTheRemoteOneIsTheSameOrEmpty) {
    for (bool remoteEmpty : {true, false}) {
        SCOPED_TRACE(remoteEmpty);
        const std::string builtIn = List({Element("builtin", "x")});
        FireBaseController2::list_view_ads_value = remoteEmpty ? "" : builtIn;
        Brava_ListViewAdsCtr* row = Row(builtIn);
        InfoLines();
        Seconds(10.1);
        EXPECT_EQ(InfoLines(), (std::vector<std::string>{"ListViewAds Not Change", "LoadAdsFromFirebase"}));
        EXPECT_EQ(Names(row), (std::vector<std::string>{"builtin"}));
        engine::GameObject::Destroy(engine::GameObject::Find("Home"));
        Frames(1);
    }
    // Nothing at all to show: nothing is built.
    FireBaseController2::list_view_ads_value = "";
    Brava_ListViewAdsCtr* row = Row("");
    InfoLines();
    Seconds(10.1);
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{"ListViewAds Not Change"}));
    EXPECT_TRUE(row->listViewAds.empty());
}

// The three apps share a type, so one of them is shown, and the test does not fix which: it
// compares the label with the name of the chosen model. One icon gives a width of 210 * 1 + 5 =
// 215.
TEST_F(ListView, ThreeAppsOfOneTypeMakeOneIcon) {
    Brava_ListViewAdsCtr* row = Row();
    row->JsonData = List({Element("a", "puzzle"), Element("b", "puzzle"), Element("c", "puzzle")});
    row->ParseJsonData();
    Frames(1);
    ASSERT_EQ(row->listViewAds.size(), 1u);
    EXPECT_FLOAT_EQ(row->m_RectContentHorizontal->sizeDelta.x, 215);
    EXPECT_EQ(row->m_RectContentHorizontal->gameObject()->children().size(), 1u);
    engine::GameObject* icon = row->listViewAds[0]->gameObject();
    EXPECT_FLOAT_EQ(icon->transform().localPosition().x, 100);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(icon->GetComponent<engine::RectTransform>()->anchoredPosition.x, 100);
    EXPECT_EQ(row->listViewAds[0]->nameText->text, row->listViewAds[0]->app_name);
}

// Icon k stands at 210 * k + 100, so the sixth is at 1150. The start delays run 1, 2, 3, 4 and
// then begin again, giving 1, 2, 3, 4, 1, 2 for six icons.
TEST_F(ListView, IconsArePlacedAndPulseOutOfStep) {
    Brava_ListViewAdsCtr* row = Row();
    std::vector<std::string> elements;
    for (int i = 0; i < 6; ++i) elements.push_back(Element("app" + std::to_string(i), "t" + std::to_string(i)));
    row->JsonData = List(elements);
    row->ParseJsonData();
    ASSERT_EQ(row->listViewAds.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        engine::GameObject* icon = row->listViewAds[k]->gameObject();
        EXPECT_FLOAT_EQ(icon->transform().localPosition().x, 210.0f * static_cast<float>(k) + 100);
        EXPECT_FLOAT_EQ(icon->GetComponent<effects::Brava_IconEffCtr>()->delayStart, static_cast<float>(k % 4) + 1);
        EXPECT_EQ(engine::TapTargets::Find("list_icon" + std::to_string(k)), icon);
    }
    EXPECT_FLOAT_EQ(row->m_RectContentHorizontal->sizeDelta.x, 210 * 6 + 5);

    // The content can be dragged sideways, but never past either end.
    auto* scroll = row->gameObject()->GetComponent<promo::RowScroll>();
    row->m_RectContentHorizontal->anchoredPosition.x = -5000;
    scroll->Clamp();
    // Six icons are 1265 wide in a view of 1000, so the content may go no further left than -265
    // and no further right than 0.
    EXPECT_FLOAT_EQ(row->m_RectContentHorizontal->anchoredPosition.x, 1000 - (210 * 6 + 5));
    row->m_RectContentHorizontal->anchoredPosition.x = 300;
    scroll->Clamp();
    EXPECT_FLOAT_EQ(row->m_RectContentHorizontal->anchoredPosition.x, 0);

    // Building again replaces the icons.
    row->JsonData = List({Element("solo", "z")});
    row->ParseJsonData();
    Frames(1);
    EXPECT_EQ(Names(row), (std::vector<std::string>{"solo"}));
    EXPECT_EQ(row->m_RectContentHorizontal->gameObject()->children().size(), 1u);
    // The old row had six targets and the new one has a single icon, so the name list_icon1 must
    // no longer be found.
    EXPECT_EQ(engine::TapTargets::Find("list_icon1"), nullptr);
}

// One icon is 215 wide and rests at 392.5; four are 845 wide and rest at 77.5. Four is the longest
// row that still fits, since five would need 1055 of the 1000 units.
TEST_F(ListView, AShortRowStandsInTheMiddleOfItsView) {
    Brava_ListViewAdsCtr* row = Row();
    auto* scroll = row->gameObject()->GetComponent<promo::RowScroll>();
    for (int count : {1, 4}) {
        std::vector<std::string> elements;
        for (int i = 0; i < count; ++i) elements.push_back(Element("app" + std::to_string(i), "t" + std::to_string(i)));
        row->JsonData = List(elements);
        row->ParseJsonData();
        const float width = 210.0f * static_cast<float>(count) + 5;
        ASSERT_FLOAT_EQ(row->m_RectContentHorizontal->sizeDelta.x, width);
        // Wherever a drag left it, it comes back to the middle.
        for (float x : {-400.0f, 0.0f, 300.0f}) {
            row->m_RectContentHorizontal->anchoredPosition.x = x;
            scroll->Clamp();
            EXPECT_FLOAT_EQ(row->m_RectContentHorizontal->anchoredPosition.x, (1000 - width) / 2) << count << " from " << x;
        }
    }
}

// An image text that names a built-in picture is used directly as the sprite, with no frame or
// download in between. Without an image the icon shows app_icon and reports that it has no
// picture.
TEST_F(ListView, AnIconNamedByAPictureOfTheGameShowsItAtOnce) {
    Brava_ListViewAdsCtr* row = Row();
    row->JsonData = List({Element("Word Link", "word", "more_app_word"), Element("Plain", "other")});
    row->ParseJsonData();
    ASSERT_EQ(row->listViewAds.size(), 2u);
    for (auto* model : row->listViewAds) {
        const bool named = model->app_name == "Word Link";
        EXPECT_EQ(model->app_icon->sprite, named ? "more_app_word" : "app_icon") << model->app_name;
        EXPECT_EQ(model->hasPicture(), named) << model->app_name;
    }
}

TEST_F(ListView, ATapOpensTheStoreAndLogsBothEvents) {
    Brava_ListViewAdsCtr* row = Row();
    // The second element is written by hand because Element would give it a store address.
    row->JsonData = List({Element("Jewel", "puzzle"), R"({"app_name":"NoStore","type_app":"word"})"});
    row->ParseJsonData();
    Frames(1);
    ASSERT_EQ(row->listViewAds.size(), 2u);
    // The position of Jewel is looked up, not assumed; with two icons, 1 - jewel is then the other
    // one.
    const int jewel = row->listViewAds[0]->app_name == "Jewel" ? 0 : 1;
    Tap("list_icon" + std::to_string(jewel));
    EXPECT_EQ(EventTexts(), (std::vector<std::string>{"click_list_view_ads app_name=Jewel",
                                                      "click_list_view_ads url_store=https://store/Jewel"}));
    EXPECT_EQ(rt().app().TakeOpened(), (std::vector<std::string>{"https://store/Jewel"}));
    analytics->events.clear();
    Tap("list_icon" + std::to_string(1 - jewel));  // no store address: nothing happens
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(rt().app().TakeOpened().empty());
}

TEST_F(ListView, DraggingTheRowScrollsItWithoutOpeningAnIcon) {
    Brava_ListViewAdsCtr* row = Row();
    std::vector<std::string> elements;
    // Eight icons are 1685 wide, more than the view, so the row has room to scroll.
    for (int i = 0; i < 8; ++i) elements.push_back(Element("app" + std::to_string(i), "t" + std::to_string(i)));
    row->JsonData = List(elements);
    row->ParseJsonData();
    Frames(1);
    engine::Vec2 p;
    ASSERT_TRUE(engine::TapTargets::ScreenPoint(engine::TapTargets::Find("list_icon1"), p));
    rt().PointerDownScreen(p);
    Frames(1);
    // The finger moves 100 pixels to the left in five steps with a frame after each, so the drag
    // is seen as movement and not as one jump.
    for (int step = 1; step <= 5; ++step) {
        engine::Input::FeedPointerMove(p.x - 20.0f * static_cast<float>(step), p.y);
        Frames(1);
    }
    rt().PointerUpScreen({p.x - 100, p.y});
    Frames(1);
    // Asks only for a clear shift to the left, which leaves the ratio of pixels to content units
    // open.
    EXPECT_LT(row->m_RectContentHorizontal->anchoredPosition.x, -50);
    EXPECT_TRUE(rt().app().TakeOpened().empty());
    EXPECT_TRUE(analytics->events.empty());
    // A plain tap afterwards opens the icon under the finger.
    ASSERT_TRUE(engine::TapTargets::ScreenPoint(engine::TapTargets::Find("list_icon3"), p));
    rt().PointerDownScreen(p);
    Frames(1);
    rt().PointerUpScreen(p);
    Frames(1);
    EXPECT_EQ(rt().app().TakeOpened().size(), 1u);
}

TEST_F(ListView, ATemplateWithoutTheModelBuildsNothing) {
    Brava_ListViewAdsCtr* row = Row();
    // The replacement template returns an object without Brava_ListViewItemModel. Such an object
    // cannot become an icon, so after a frame neither the list nor the content holds anything from
    // it.
    row->iconTemplate = [](engine::GameObject* parent) { return engine::GameObject::Create("Bare", parent); };
    row->JsonData = List({Element("a", "x"), Element("b", "y")});
    row->ParseJsonData();
    Frames(1);
    EXPECT_TRUE(row->listViewAds.empty());
    EXPECT_TRUE(row->m_RectContentHorizontal->gameObject()->children().empty());
}

// One picture is served and the other answered with status 500. The failed icon keeps app_icon and
// accounts for the single error line, while the other takes a sprite named after its address.
TEST_F(ListView, IconsLoadTheirPictures) {
    testsupport::HttpTestServer server;
    imageio::Image image(12, 12);
    const auto png = imageio::PngWriter::Encode(image);
    server.Route("/a.png", 200, std::string(png.begin(), png.end()));
    server.Route("/b.png", 500, "no");
    Brava_ListViewAdsCtr* row = Row();
    row->JsonData = List({Element("a", "x", server.Url("/a.png")), Element("b", "y", server.Url("/b.png"))});
    row->ParseJsonData();
    ASSERT_EQ(row->listViewAds.size(), 2u);
    Brava_ListViewItemModel* a = row->listViewAds[0]->app_name == "a" ? row->listViewAds[0] : row->listViewAds[1];
    Brava_ListViewItemModel* b = a == row->listViewAds[0] ? row->listViewAds[1] : row->listViewAds[0];
    int errors = 0;
    // Waits in real time for both results, since running frames alone does not give the server
    // time to answer. After 4000 rounds it gives up and the checks below report what is missing.
    for (int i = 0; i < 4000 && (errors < 1 || !a->hasPicture()); ++i) {
        Frames(1);
        errors += ErrorLines();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(a->hasPicture());
    EXPECT_EQ(a->app_icon->sprite, net::PictureRegistry::NameForUrl(server.Url("/a.png")));
    EXPECT_FALSE(b->hasPicture());
    EXPECT_EQ(b->app_icon->sprite, "app_icon");
    EXPECT_EQ(errors, 1);

    const json::JsonValue dump = promo::debug::MoreAppDump();
    ASSERT_EQ(dump.Get("listView").Size(), 2u);
    // Two icons give 210 * 2 + 5 = 425, whether or not their pictures arrived.
    EXPECT_FLOAT_EQ(static_cast<float>(dump.Get("rowWidth").AsDouble()), 425);
}

}  // namespace
