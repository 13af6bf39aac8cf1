// Every screen in windows of six shapes, checked on the rendered pixels: the
// banner keeps to its own band under the tray and the board, no button is
// under it, and every panel lies whole inside the design's frame with its
// edges on the screen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli_options.h"
#include "app/game_session.h"
#include "app/keyboard_focus.h"
#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "platform/headless/headless_runtime.h"
#include "platform/sdl/sdl_window.h"
#include "script_play.h"
#include "support/temp_dir.h"

namespace {
using engine::GameObject;

struct Shape {
    int width, height;
};
const Shape kShapes[] = {{540, 960}, {1080, 1920}, {540, 1170}, {1280, 720}, {1920, 1080}, {800, 600}};

const char* kTutorialDrops =
    "wait 3\ndrag 1 3 2\nwait 2.5\ndrag 1 6 4\nwait 2.5\ndrag 0 4 0\nwait 2.5\ndrag 2 4 6\nwait 2.5\ndrag 1 3 3\nwait 2.5\n"
    "expect typePlay == Normal\n";
// A board where no piece fits, then the drop that ends the game.
const char* kLoseAGame =
    "board 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101 1010101010 "
    "0101010101\ntray 0 O0 0\ntray 1 O1 0\ntray 2 O1 0\nframes 2\ndrag 0 0 0\nwait 10\nexpect state == GameOver\n";

std::string Fixture(const std::string& name) { return std::string(BP_SOURCE_DIR) + "/tests/scenarios/" + name; }

struct Pixel {
    int r = 0, g = 0, b = 0;
    bool Amber() const { return r > 180 && r - b > 90; }
    bool Banner() const { return r > 225 && g > 225 && b > 225; }
    int DistanceTo(const Pixel& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
    int LargestChannelStep(const Pixel& o) const {
        return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
    }
};

class WindowShapes : public ::testing::TestWithParam<Shape> {
protected:
    // One launch in this test's data folder; a later call is the next launch.
    void Launch(const std::string& script, const std::string& remote = "", const std::string& services = "") {
        session_.reset();
        runtime_.reset();
        headless::HeadlessRuntime::Options size;
        size.width = GetParam().width;
        size.height = GetParam().height;
        runtime_ = std::make_unique<headless::HeadlessRuntime>(size);
        app::CliOptions options;
        options.headless = true;
        options.dataDir = dir_.File("data");
        options.width = size.width;
        options.height = size.height;
        options.remoteConfig = remote;
        options.services = services;
        session_ = std::make_unique<app::GameSession>(options);
        apptest::StartAndPlay(*runtime_, *session_, script);
    }

    // More of the script in the same launch.
    void More(const std::string& script) { apptest::PlayScript(*runtime_, *session_, script); }

    void Shoot() {
        engine::DrawList list;
        engine::CollectDrawList(list);
        std::string error;
        const std::string path = dir_.File("shot.png");
        ASSERT_TRUE(sdl::RenderToPng(list, path, error)) << error;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        ASSERT_EQ(rgba->w, GetParam().width);
        ASSERT_EQ(rgba->h, GetParam().height);
        pixels_.assign(static_cast<size_t>(rgba->w * rgba->h), {});
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x) {
                const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
                pixels_[static_cast<size_t>(y * rgba->w + x)] = {p[0], p[1], p[2]};
            }
        SDL_FreeSurface(rgba);
    }

    void TearDown() override {
        session_.reset();
        runtime_.reset();
    }

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < GetParam().width && y < GetParam().height; }
    // Image rows run top down; engine points bottom up.
    Pixel At(float x, float bottomUpY) const {
        const int px = static_cast<int>(std::floor(x)), py = GetParam().height - 1 - static_cast<int>(std::floor(bottomUpY));
        return Inside(px, py) ? pixels_[static_cast<size_t>(py * GetParam().width + px)] : Pixel{-1000, -1000, -1000};
    }

    // The top row (bottom-up pixels) of the banner strip drawn at the bottom of
    // the frame, found from its colour up its left edge; -1 without a banner.
    float BannerTop() const {
        const engine::Rect& f = engine::Screen::layout().frame;
        float y = f.y;
        while (y < f.y + f.height && At(f.x + 3, y).Banner()) y += 1;
        return y > f.y ? y : -1;
    }
    // The highest row, bottom up, below which no block pixel shows; the
    // frame's bottom when there is none.
    float LowestBlockRow() const {
        const engine::Rect& f = engine::Screen::layout().frame;
        for (float y = f.y; y < f.y + f.height; y += 1)
            for (float x = f.x; x < f.x + f.width; x += 2)
                if (At(x, y).Amber()) return y;
        return f.y + f.height;
    }

    // Every drawn part of a panel lies inside the frame: a cut-off panel sticks
    // out. A text's box is wider than its letters, so of a text only the
    // middle of its line counts.
    void ExpectWhole(const std::string& panelPath) const {
        GameObject* panel = GameObject::Find(panelPath);
        ASSERT_NE(panel, nullptr) << panelPath;
        ASSERT_TRUE(panel->activeInHierarchy()) << panelPath << " is not on the screen";
        const engine::Rect& f = engine::Screen::layout().frame;
        int parts = 0;
        panel->ForEachDescendant([&](GameObject& o) {
            auto* rt = o.GetComponent<engine::RectTransform>();
            if (!rt || !o.activeInHierarchy()) return;
            auto* text = o.GetComponent<engine::UIText>();
            if (!o.GetComponent<engine::UIImage>() && !(text && !text->text.empty())) return;
            engine::Rect r = rt->ScreenRect();
            if (!o.GetComponent<engine::UIImage>()) r = {r.x + r.width / 2, r.y, 0, r.height};
            ++parts;
            EXPECT_GE(r.x, f.x - 1) << o.name() << " of " << panelPath;
            EXPECT_GE(r.y, f.y - 1) << o.name() << " of " << panelPath;
            EXPECT_LE(r.x + r.width, f.x + f.width + 1) << o.name() << " of " << panelPath;
            EXPECT_LE(r.y + r.height, f.y + f.height + 1) << o.name() << " of " << panelPath;
        });
        EXPECT_GT(parts, 1) << panelPath;
    }

    // The card's four edges show on the screen: inside them the card's own
    // colour, outside it something else, all within the picture.
    void ExpectEdgesShow(const std::string& cardPath) const {
        GameObject* card = GameObject::Find(cardPath);
        ASSERT_NE(card, nullptr) << cardPath;
        const engine::Rect r = card->GetComponent<engine::RectTransform>()->ScreenRect();
        // Past the picture's soft rim inside, a few pixels off it outside.
        const float in = 3 + 0.04f * std::min(r.width, r.height), out = 4;
        const engine::Vec2 c = r.Center();
        const struct {
            engine::Vec2 inside, outside;
            const char* edge;
        } edges[] = {{{r.x + in, c.y}, {r.x - out, c.y}, "left"},
                     {{r.x + r.width - in, c.y}, {r.x + r.width + out, c.y}, "right"},
                     {{c.x, r.y + in}, {c.x, r.y - out}, "bottom"},
                     {{c.x, r.y + r.height - in}, {c.x, r.y + r.height + out}, "top"}};
        for (const auto& e : edges) {
            const Pixel a = At(e.inside.x, e.inside.y), b = At(e.outside.x, e.outside.y);
            EXPECT_GE(a.r, 0) << cardPath << " " << e.edge << " edge off the screen";
            EXPECT_GE(b.r, 0) << cardPath << " " << e.edge << " edge at the window's border";
            EXPECT_GT(a.LargestChannelStep(b), 20) << cardPath << " " << e.edge << " edge does not show: " << a.r << "," << a.g
                                           << "," << a.b << " inside, " << b.r << "," << b.g << "," << b.b << " outside";
        }
    }

    // No button a finger could press now is in the banner's band.
    void ExpectButtonsClearOfTheBand() const {
        const engine::Rect& band = engine::Screen::layout().bannerBand;
        int seen = 0;
        for (const auto& t : app::KeyboardFocus::Reachable()) {
            if (t.object->name().rfind("Banner", 0) == 0) continue;  // the banner itself
            ++seen;
            EXPECT_GE(t.box.y, band.y + band.height - 1) << t.object->name() << " is in the banner band";
        }
        EXPECT_GT(seen, 0);
    }

    // A dim or cover over the frame darkens a wider window's margins with
    // it: beside the frame's edge the margin looks as the frame just inside.
    void ExpectMarginsDimmedLikeTheFrame() const {
        const engine::Rect& f = engine::Screen::layout().frame;
        if (f.x < 3) return;
        for (float share : {0.4f, 0.6f, 0.8f}) {
            const float y = static_cast<float>(GetParam().height) * share;
            for (auto [margin, inside] : {std::pair{f.x - 3, f.x + 2}, std::pair{f.x + f.width + 2, f.x + f.width - 3}}) {
                const Pixel m = At(margin, y), in = At(inside, y);
                EXPECT_LT(m.DistanceTo(in), 60) << "margin " << m.r << "," << m.g << "," << m.b << " beside " << in.r << ","
                                                << in.g << "," << in.b << " at y " << y;
            }
        }
    }

    testsupport::TempDir dir_;
    std::unique_ptr<headless::HeadlessRuntime> runtime_;
    std::unique_ptr<app::GameSession> session_;
    std::vector<Pixel> pixels_;
};

TEST_P(WindowShapes, TheTutorialEndsAndTheBannerKeepsClearOfBoardAndTray) {
    Launch(kTutorialDrops);
    Shoot();
    const engine::ScreenLayout& layout = engine::Screen::layout();
    const float bannerTop = BannerTop();
    ASSERT_GT(bannerTop, 0) << "the banner shows";
    EXPECT_NEAR(bannerTop, layout.bannerBand.y + layout.bannerBand.height, 2) << "in its own band";
    // The new deal's pieces show under the board, all above the banner.
    const engine::Vec3 boardBottom = engine::Camera::main()->WorldToScreenPoint({4.5f, -0.5f, 0});
    int trayPixels = 0;
    for (float y = bannerTop; y < boardBottom.y; y += 2)
        for (float x = layout.frame.x; x < layout.frame.x + layout.frame.width; x += 2) trayPixels += At(x, y).Amber();
    EXPECT_GT(trayPixels, 50) << "the tray's pieces";
    EXPECT_GT(LowestBlockRow(), bannerTop + 2) << "a block under the banner";
    EXPECT_GT(boardBottom.y, bannerTop) << "the board reaches into the banner band";
    ExpectButtonsClearOfTheBand();
    // A wider window's sides are background only: the board's blue, no block,
    // no banner.
    if (layout.frame.x >= 3) {
        int blocks = 0, banner = 0, background = 0, rows = 0;
        for (float x : {layout.frame.x - 3, layout.frame.x + layout.frame.width + 2})
            for (float y = 0; y < static_cast<float>(GetParam().height); y += 1) {
                const Pixel p = At(x, y);
                blocks += p.Amber();
                banner += p.Banner();
                background += p.b > p.r && p.b > 40;
                ++rows;
            }
        EXPECT_EQ(blocks, 0);
        EXPECT_EQ(banner, 0);
        EXPECT_EQ(background, rows) << "the margins show the background";
    }
}

TEST_P(WindowShapes, PausePanelIsWhole) {
    Launch(std::string(kTutorialDrops) + "tap pause\nwait 1\nexpect state == Pause\n");
    Shoot();
    ExpectWhole("MainCanvas/PausePanel");
    ExpectEdgesShow("MainCanvas/PausePanel/Card");
    ExpectMarginsDimmedLikeTheFrame();
    ExpectButtonsClearOfTheBand();
}

TEST_P(WindowShapes, GameOverPanelIsWhole) {
    Launch(std::string(kTutorialDrops) + kLoseAGame);
    Shoot();
    ExpectWhole("MainCanvas/GameOverPanel");
    ExpectEdgesShow("MainCanvas/GameOverPanel/Card");
    ExpectMarginsDimmedLikeTheFrame();
    ExpectButtonsClearOfTheBand();
}

TEST_P(WindowShapes, RatePopupIsWhole) {
    Launch(std::string(kTutorialDrops) + kLoseAGame + "tap try_again\nwait 3\n" + kLoseAGame +
               "expect panels contains rate_popup\n",
           Fixture("remote/rate_every_2.json"));
    Shoot();
    ExpectWhole("MainCanvas/RatePopup");
    ExpectEdgesShow("MainCanvas/RatePopup/Pannel");
    ExpectMarginsDimmedLikeTheFrame();
    ExpectButtonsClearOfTheBand();
}

TEST_P(WindowShapes, HomeWithTheMoreAppsRowIsWhole) {
    Launch(std::string(kTutorialDrops) + "tap pause\nwait 1\ntap home\nwait 11\nexpect state == Home\n");
    Shoot();
    ExpectWhole("MainCanvas/HomePanel");
    ExpectMarginsDimmedLikeTheFrame();
    ExpectButtonsClearOfTheBand();
}

TEST_P(WindowShapes, HouseAdPanelIsWhole) {
    Launch(kTutorialDrops, Fixture("remote/house_ads.json"));
    Launch("wait 8\nexpect state == MoreApp\n", Fixture("remote/house_ads.json"));
    Shoot();
    ExpectWhole("HomeAds/SmartMoreApp");
    ExpectEdgesShow("HomeAds/SmartMoreApp/Card");
    ExpectMarginsDimmedLikeTheFrame();
    ExpectButtonsClearOfTheBand();
}

TEST_P(WindowShapes, FullScreenAdCoversTheFrameWithItsCloseButtonOnIt) {
    Launch(std::string(kTutorialDrops) + kLoseAGame, "", Fixture("services/long_ads.json"));
    Shoot();
    ExpectWhole("AdNetworkOverlay/FullScreenAd");
    ExpectMarginsDimmedLikeTheFrame();
    // The close button's grey disc is drawn where a finger would press it.
    GameObject* close = GameObject::Find("AdNetworkOverlay/FullScreenAd/Close");
    ASSERT_NE(close, nullptr);
    const engine::Rect r = close->GetComponent<engine::RectTransform>()->ScreenRect();
    const Pixel disc = At(r.x + r.width * 0.2f, r.y + r.height * 0.5f);
    EXPECT_GT(disc.r, 180) << "close button";
    EXPECT_LT(disc.DistanceTo({217, 217, 217}), 40) << "close button";
}

TEST_P(WindowShapes, LoadingScreenIsWhole) {
    Launch("wait 0.5\n");
    Shoot();
    ExpectWhole("LoadingCanvas");
}

TEST_P(WindowShapes, TabDrawsTheFocusRingAndArrowsAndEnterPressTheButtons) {
    Launch(std::string(kTutorialDrops) + "key esc\nwait 1\nexpect state == Pause\nkey tab\nframes 2\n");
    Shoot();
    // The ring's yellow runs round RESUME, the first button in reading order.
    GameObject* resume = GameObject::Find("MainCanvas/PausePanel/Card/Resume");
    ASSERT_NE(resume, nullptr);
    const engine::Rect r = resume->GetComponent<engine::RectTransform>()->ScreenRect();
    const float k = GameObject::Find("KeyboardPlay")->GetComponent<engine::Canvas>()->ScaleFactor();
    const float out = 12 * k;  // the middle of the ring's edge
    const engine::Vec2 c = r.Center();
    const engine::Vec2 sides[] = {{r.x - out, c.y}, {r.x + r.width + out, c.y}, {c.x, r.y - out}, {c.x, r.y + r.height + out}};
    for (const auto& s : sides) {
        const Pixel p = At(s.x, s.y);
        EXPECT_GT(p.r, 220) << s.x << "," << s.y;
        EXPECT_GT(p.g, 180) << s.x << "," << s.y;
        EXPECT_LT(p.b, 110) << s.x << "," << s.y;
    }
    // Down twice is HOME; Enter presses it.
    More("key down\nkey down\nkey enter\nwait 2\nexpect state == Home\n");
}

TEST_P(WindowShapes, KeysAimAHeldPieceWithTheDragsOwnLinePreview) {
    // Row 0 full but its first cell; a single block held over that cell by
    // keys: from row 5, column 4, five down and four left.
    Launch(std::string(kTutorialDrops) +
           "board 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 1000000000 "
           "0111111111\ntray 0 O0 0\nframes 2\nkey 1\nkey down\nkey down\nkey down\nkey down\nkey down\n"
           "key left\nkey left\nkey left\nkey left\nframes 5\n");
    Shoot();
    auto cell = [this](int row, int col) {
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint({static_cast<float>(col), row - 0.15f, 0});
        return At(s.x, s.y);
    };
    EXPECT_TRUE(cell(1, 0).Amber());
    EXPECT_TRUE(cell(0, 5).Amber());
    const int previewed = cell(0, 5).r + cell(0, 5).g + cell(0, 5).b, plain = cell(1, 0).r + cell(1, 0).g + cell(1, 0).b;
    EXPECT_GT(previewed, plain + 30) << "the row the drop completes shows the brightened block";
    // Enter drops it: the row is cleared.
    More("key enter\nwait 2\nexpect board.9 == \"0000000000\"\nexpect board.8 == \"1000000000\"\n");
}

std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}
INSTANTIATE_TEST_SUITE_P(AllShapes, WindowShapes, ::testing::ValuesIn(kShapes), ShapeName);

}  // namespace
