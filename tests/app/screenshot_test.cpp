// Known states of the game rendered off-screen and checked by the pixels that
// must hold there (block colours in the right cells, panels present), not by
// whole-image equality.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/cli_options.h"
#include "app/game_bridge.h"
#include "app/game_session.h"
#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/render.h"
#include "platform/headless/headless_runtime.h"
#include "platform/sdl/sdl_window.h"
#include "support/app_session_fixture.h"

namespace {
struct Rgb {
    int r = 0, g = 0, b = 0;
    int Brightness() const { return r + g + b; }
    bool Greyish() const { return std::abs(r - b) < 30 && std::abs(r - g) < 30; }
    bool Amber() const { return r > 180 && r - b > 90; }
};

const char* const kTutorial = testsupport::kTutorialScript;

class ScreenshotTest : public testsupport::AppSessionTest {
protected:
    void Play(const std::string& script) { Run(script); }
    void Shoot() {
        std::string error;
        engine::DrawList list;
        engine::CollectDrawList(list);
        ASSERT_TRUE(sdl::RenderToPng(list, dir_.File("shot.png"), error)) << error;
        shot_ = IMG_Load(dir_.File("shot.png").c_str());
        ASSERT_NE(shot_, nullptr);
        converted_ = SDL_ConvertSurfaceFormat(shot_, SDL_PIXELFORMAT_RGBA32, 0);
    }
    void TearDown() override {
        if (converted_) SDL_FreeSurface(converted_);
        if (shot_) SDL_FreeSurface(shot_);
        AppSessionTest::TearDown();
    }
    Rgb Pixel(int x, int y) const {
        const Uint8* p = static_cast<const Uint8*>(converted_->pixels) + y * converted_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // The middle of board cell (row, col), a little off centre to miss the gloss.
    Rgb Cell(int row, int col) const {
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint({static_cast<float>(col), row - 0.15f, 0});
        return Pixel(static_cast<int>(s.x), engine::Screen::height() - 1 - static_cast<int>(s.y));
    }
    int AmberPixelsIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) n += Pixel(x, y).Amber();
        return n;
    }

    SDL_Surface* shot_ = nullptr;
    SDL_Surface* converted_ = nullptr;
};
}  // namespace

TEST_F(ScreenshotTest, EmptyBoardWithADeal) {
    Play(std::string(kTutorial) + "frames 30\n");
    Shoot();
    ASSERT_EQ(converted_->w, 540);
    ASSERT_EQ(converted_->h, 960);
    for (int row : {0, 5, 9})
        for (int col : {0, 4, 9}) {
            const Rgb c = Cell(row, col);
            EXPECT_FALSE(c.Amber()) << "empty cell " << row << "," << col;
            EXPECT_LT(c.Brightness(), 300) << "empty cells are dark tiles";
        }
    // The three pieces of the deal sit under the board, vivid.
    const engine::Vec3 below = engine::Camera::main()->WorldToScreenPoint({0, -1.2f, 0});
    const int top = engine::Screen::height() - static_cast<int>(below.y);
    EXPECT_GT(AmberPixelsIn(0, top, 180, top + 160), 50) << "left slot";
    EXPECT_GT(AmberPixelsIn(180, top, 360, top + 160), 50) << "middle slot";
    EXPECT_GT(AmberPixelsIn(360, top, 540, top + 160), 50) << "right slot";
}

TEST_F(ScreenshotTest, PreviewHighlightsTheLineADropWouldComplete) {
    // Row 0 full but its first cell; a single block held over that cell.
    Play(std::string(kTutorial) +
         "board 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 1000000000 "
         "0111111111\n"
         "tray 0 O0 0\nframes 2\n");
    engine::Vec3 anchor, held;
    ASSERT_TRUE(app::bridge::SlotAnchorWorld(0, anchor));
    runtime_->PointerDownWorld(anchor);
    runtime_->Frames(40);
    ASSERT_TRUE(app::bridge::DraggedAnchorWorld(held));
    // The piece floats off the finger: aim the finger so the block is over (0, 0).
    runtime_->PointerMoveWorld({0 - (held.x - anchor.x), 0 - (held.y - anchor.y), 0});
    runtime_->Frames(5);
    Shoot();
    const Rgb previewed = Cell(0, 5);
    const Rgb plain = Cell(1, 0);
    EXPECT_TRUE(plain.Amber());
    EXPECT_TRUE(previewed.Amber());
    EXPECT_GT(previewed.Brightness(), plain.Brightness() + 30) << "the completed row shows the brightened block";
}

TEST_F(ScreenshotTest, GameOverPanelOverAGreyBoard) {
    Play(std::string(kTutorial) +
         "board 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101 1010101010 0101010101 1010101010 "
         "0101010101\n"
         "tray 0 O0 0\ntray 1 O1 0\ntray 2 O1 0\nframes 2\ndrag 0 0 0\nwait 10\nexpect state == GameOver\n");
    Shoot();
    // The board's blocks at the edges, outside the panel, are grey now.
    EXPECT_TRUE(Cell(9, 0).Greyish()) << "top-left block greyed";
    EXPECT_FALSE(Cell(9, 0).Amber());
    // The panel covers the middle of the screen: not the board's dark tiles.
    const Rgb middle = Pixel(270, 420);
    EXPECT_GT(middle.b, 80) << "panel body";
    EXPECT_FALSE(middle.Amber());
}

TEST_F(ScreenshotTest, PausePanelCoversTheGame) {
    Play(std::string(kTutorial) + "board 0000000000 0000000000 0000000000 0000000000 1111111110 0000000000 0000000000 "
                                  "0000000000 0000000000 0000000000\ntap pause\nwait 1\nexpect state == Pause\n");
    Shoot();
    // Row 5's blocks are hidden or dimmed by the panel in the middle of the screen.
    EXPECT_FALSE(Cell(5, 4).Amber()) << "the pause panel lies over the board";
}
