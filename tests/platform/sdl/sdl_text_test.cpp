#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sdl/sdl_assets.h"
#include "platform/sdl/sdl_text.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

class SdlTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // Width of a bold line set through a text renderer on `folder`.
    int BoldWidth(const std::string& folder, bool& display) {
        sdl::SdlText text(renderer_, folder);
        std::string error;
        EXPECT_TRUE(text.Open(error)) << error;
        display = text.hasDisplayFont();
        int w = 0, h = 0;
        EXPECT_NE(text.Get("BLOCK PUZZLE", 48, true, w, h), nullptr);
        return w;
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    testsupport::TempDir dir_;
};

TEST_F(SdlTextTest, TheDisplayFaceIsTakenFromTheFontsFolderBesideTheArt) {
    const fs::path built = fs::path(sdl::SdlAssets::DefaultFolder()) / "fonts" / sdl::SdlText::kDisplayFontFile;
    if (!fs::exists(built)) GTEST_SKIP() << "the build found no League Spartan to copy beside the art";
    // An asset folder anywhere (an installed game, a moved prefix) holds its own copy.
    const fs::path folder = dir_.File("share/blockpuzzle");
    fs::create_directories(folder / "fonts");
    fs::copy_file(built, folder / "fonts" / sdl::SdlText::kDisplayFontFile);
    EXPECT_EQ(sdl::SdlText::FindDisplayFontFile(folder.string()), (folder / "fonts" / sdl::SdlText::kDisplayFontFile).string());
    bool display = false;
    const int spartan = BoldWidth(folder.string(), display);
    EXPECT_TRUE(display);
    // Not in the folder: the system copy, if any, never a path into the folder.
    const std::string elsewhere = sdl::SdlText::FindDisplayFontFile(dir_.File("empty"));
    EXPECT_EQ(elsewhere.find(dir_.File("empty")), std::string::npos);
    if (elsewhere.empty()) {
        const int dejavu = BoldWidth(dir_.File("empty"), display);
        EXPECT_FALSE(display);
        EXPECT_NE(spartan, dejavu) << "bold text fell back to the same face";
    }
}

TEST_F(SdlTextTest, ALineWithALetterTheDisplayFaceLacksIsSetInDejaVu) {
    sdl::SdlText text(renderer_, sdl::SdlAssets::DefaultFolder());
    std::string error;
    ASSERT_TRUE(text.Open(error)) << error;
    if (!text.hasDisplayFont()) GTEST_SKIP() << "no display face here";
    // The star on the rate button is not in League Spartan: the line comes
    // out exactly as wide as DejaVu Sans Bold sets it.
    TTF_Font* dejavu = TTF_OpenFont(sdl::SdlText::FindFontFile(true).c_str(), 48);
    ASSERT_NE(dejavu, nullptr);
    for (const char* line : {"\u2605", "SCORE \u2605 5"}) {
        int w = 0, h = 0, want = 0, wantH = 0;
        ASSERT_NE(text.Get(line, 48, true, w, h), nullptr) << line;
        ASSERT_EQ(TTF_SizeUTF8(dejavu, line, &want, &wantH), 0);
        EXPECT_EQ(w, want) << line;
    }
    TTF_CloseFont(dejavu);
}

}  // namespace
