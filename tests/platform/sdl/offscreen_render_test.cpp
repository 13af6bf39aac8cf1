/*
 * Draws small scenes without a window and checks the colour of chosen pixels. Objects made by the
 * fixture are collected into a draw list, rendered to a PNG in a temporary folder, loaded back and
 * sampled, so the checks cover the whole path from component to image file. The picture is 540 x
 * 960, and with an orthographic size of 5 its height spans 10 world units, which gives 96 pixels
 * per unit with the origin at pixel (270, 480). The last test stands apart and checks that opening
 * a real window fails with a useful message when there is no display.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/engine/draw_list.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "platform/sdl/sdl_window.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"

namespace {
struct Rgba {
    int r, g, b, a;
};

// Converts a copy on every call, which is fine for a few samples but slow for scanning an area.
// The caller's surface is left as it was, and x and y must lie inside it.
Rgba PixelAt(SDL_Surface* s, int x, int y) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // RGBA32 means the bytes r, g, b, a in memory order on any machine. Rows are stepped by pitch,
    // not by width * 4, because SDL may pad them.
    const Uint8* p = static_cast<const Uint8*>(c->pixels) + y * c->pitch + x * 4;
    Rgba out{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(c);
    return out;
}

class OffscreenRenderTest : public testsupport::HeadlessTest {
protected:
    // The scene as it stands, rendered off-screen and read back (nullptr and
    // a failure when that did not work); the caller frees it.
    SDL_Surface* Shoot() {
        // Collected afresh on each call, so a test can change a component and shoot again; the PNG
        // of the previous shot is overwritten.
        engine::DrawList list;
        engine::CollectDrawList(list);
        std::string error;
        if (!sdl::RenderToPng(list, dir_.File("shot.png"), error)) {
            // A fatal ASSERT cannot be used in a function that returns a value, so the failure is
            // recorded and nullptr tells the caller to stop.
            ADD_FAILURE() << error;
            return nullptr;
        }
        SDL_Surface* shot = IMG_Load(dir_.File("shot.png").c_str());
        if (!shot) ADD_FAILURE() << "the screenshot cannot be read back";
        return shot;
    }
    testsupport::TempDir dir_;
};
}  // namespace

TEST_F(OffscreenRenderTest, WorldSpritesMeshesAndUiLandWhereTheCameraPutsThem) {
    auto* camObj = Obj("camera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = {0, 0, 0, 1};
    // A red block at the world origin (no picture of that name: a plain tile).
    auto* block = Obj("block");
    auto* sr = block->AddComponent<engine::SpriteRenderer>();
    sr->sprite = "no_such_picture";
    sr->color = {1, 0, 0, 1};
    // A green full-width band as a vertex-coloured mesh near the top.
    auto* band = Obj("band");
    band->transform().SetLocalPosition({0, 4, 0});
    auto* mr = band->AddComponent<engine::MeshRenderer>();
    // Ten units wide, while the camera sees 540 / 96 = 5.625 units across, so the band runs past
    // both edges. Its height of one unit around y = 4 covers pixel rows 48 to 144.
    mr->mesh->vertices = {{-5, -0.5f, 0}, {5, -0.5f, 0}, {5, 0.5f, 0}, {-5, 0.5f, 0}};
    mr->mesh->colors.assign(4, engine::Color{0, 1, 0, 1});
    mr->mesh->triangles = {0, 1, 2, 0, 2, 3};
    // A blue UI panel at the bottom of the canvas, half transparent group.
    auto* canvasObj = Obj("canvas");
    canvasObj->AddComponent<engine::Canvas>();
    auto* panel = Obj("panel", canvasObj);
    auto* rt = panel->AddComponent<engine::RectTransform>();
    // The anchors stretch the panel over the full canvas width, and the pivot at its lower edge
    // makes the 200 units of height grow upwards from the bottom.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {0, 200};
    panel->AddComponent<engine::UIImage>()->color = {0, 0, 1, 1};

    SDL_Surface* shot = Shoot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    const Rgba centre = PixelAt(shot, 270, 480);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 50);
    const Rgba top = PixelAt(shot, 100, 96);  // world y = 4 is 0.1 of the height from the top
    EXPECT_GT(top.g, 200);
    EXPECT_LT(top.r, 50);
    // Ten rows above the lower edge, well inside the panel.
    const Rgba bottom = PixelAt(shot, 270, 950);
    EXPECT_GT(bottom.b, 200);
    // About 2.6 units left of the centre and 1.9 above it: between block and band, so the black
    // background must show.
    const Rgba empty = PixelAt(shot, 20, 300);
    EXPECT_LT(empty.r + empty.g + empty.b, 30);
    SDL_FreeSurface(shot);
}

TEST_F(OffscreenRenderTest, AnOutlinedNumberStaysReadableOnAGroundOfItsOwnColour) {
    // White digits on a white ground: only their rim can be seen.
    auto* cam = Obj("camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = {1, 1, 1, 1};
    auto* number = Obj("number")->AddComponent<engine::TextMesh>();
    number->text = "88";
    number->characterSize = 2;
    auto darkPixels = [&] {
        SDL_Surface* loaded = Shoot();
        // -1 fails both checks below, so a missing screenshot cannot pass for a picture without
        // dark pixels.
        if (!loaded) return -1;
        // Converted once for the whole scan instead of once per pixel through PixelAt.
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        int dark = 0;
        // A 200 x 200 square around the centre, sampled at every second pixel both ways: 10000
        // samples.
        for (int y = 380; y < 580; y += 2)
            for (int x = 170; x < 370; x += 2) {
                const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
                // White sums to 765 and the outline colour set below to about 89, so 300 separates
                // the two even with blended edges.
                dark += p[0] + p[1] + p[2] < 300;
            }
        SDL_FreeSurface(shot);
        SDL_FreeSurface(loaded);
        return dark;
    };
    // Without an outline the digits vanish into the ground, which also proves that nothing else
    // dark lies in the scanned square.
    EXPECT_EQ(darkPixels(), 0);
    number->outline = {0.1f, 0.05f, 0.2f, 1};
    EXPECT_GT(darkPixels(), 200);
}

TEST_F(OffscreenRenderTest, PaletteSheetSpritesComeFromTheGeneratedArt) {
    auto* cam = Obj("camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    auto* block = Obj("block");
    auto* sr = block->AddComponent<engine::SpriteRenderer>();
    sr->sprite = "BlockAlias0_1";
    sr->size = {4, 4};
    auto* grey = Obj("grey");
    grey->transform().SetLocalPosition({0, 3.5f, 0});
    auto* gr = grey->AddComponent<engine::SpriteRenderer>();
    gr->sprite = "BlockAlias0_10";
    gr->size = {2, 2};
    SDL_Surface* shot = Shoot();
    ASSERT_NE(shot, nullptr);
    const Rgba normal = PixelAt(shot, 270, 480);
    EXPECT_GT(normal.r - normal.b, 60) << "the normal block is a vivid colour, not a plain white tile";
    // 3.5 units at 96 pixels each are 336 pixels, so the sample is taken at row 144, the centre of
    // the grey sprite.
    const Rgba greyest = PixelAt(shot, 270, 480 - static_cast<int>(3.5f * 96));
    EXPECT_LT(std::abs(greyest.r - greyest.b), 40) << "the last grey step is nearly grey";
    SDL_FreeSurface(shot);
}

#include "platform/imageio/image.h"
#include "platform/net/picture_registry.h"

TEST_F(OffscreenRenderTest, DownloadedPicturesAreDrawnByTheirRuntimeName) {
    auto picture = std::make_shared<imageio::Image>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = picture->At(x, y);
            // Mostly green, so it cannot be confused with a plain white tile drawn in place of a
            // picture that was not found.
            p[0] = 10, p[1] = 200, p[2] = 30, p[3] = 255;
        }
    const std::string name = net::PictureRegistry::NameForUrl("https://example.org/icon.png");
    // The sprite name set below is the only link between the image component and this picture, so
    // both must use the same string.
    net::PictureRegistry::Put(name, picture);
    auto* canvasObj = Obj("canvas");
    canvasObj->AddComponent<engine::Canvas>();
    auto* icon = Obj("icon", canvasObj);
    icon->AddComponent<engine::RectTransform>()->sizeDelta = {400, 400};
    icon->AddComponent<engine::UIImage>()->sprite = name;
    SDL_Surface* shot = Shoot();
    ASSERT_NE(shot, nullptr);
    const Rgba centre = PixelAt(shot, 270, 480);
    EXPECT_GT(centre.g, 180);
    EXPECT_LT(centre.r, 40);
    SDL_FreeSurface(shot);
    // The registry outlives the test, so the picture is taken out again.
    net::PictureRegistry::Clear();
}

TEST(SdlWindowTest, NoDisplayMeansAClearMessageInsteadOfAnInvisibleWindow) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // This variable can force a driver that needs no display, such as SDL's dummy one, and Open
    // could then succeed without anything to see.
    unsetenv("SDL_VIDEODRIVER");
    sdl::SdlWindow window;
    std::string error;
    EXPECT_FALSE(window.Open(540, 960, error));
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}
