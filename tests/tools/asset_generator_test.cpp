/*
 * Runs the asset generator once into a temporary directory and checks what it wrote there. The
 * suite set-up fills the shared directory and result, and the tests only read them, so they can
 * run in any order. Each test first asserts that generation succeeded, since the files mean
 * nothing otherwise. From there the checks cover the expected names, the manifest against the
 * files on disk, the palette sheet against its source picture and, when a built asset folder is
 * configured, byte equality with it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "artgen/asset_generator.h"
#include "artgen/palette_generator.h"
#include "artgen/sound_bank.h"
#include "platform/imageio/desktop/png_reader.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;

// A file that can't be opened yields an empty vector rather than an error, so callers notice it
// through a failed parse or comparison.
std::vector<uint8_t> Bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Generating takes a few seconds, so the suite does it once.
class AssetGeneratorTest : public ::testing::Test {
protected:
    // The directory must exist before the generator runs, as its path is the output folder. A
    // failed run is kept in the result for the tests to report.
    static void SetUpTestSuite() {
        dir_ = new testsupport::TempDir();
        result_ = new artgen::GenerateResult(artgen::AssetGenerator::GenerateAll(dir_->Path().string()));
    }
    static void TearDownTestSuite() {
        delete result_;
        delete dir_;
    }
    static fs::path Out(const std::string& file) { return dir_->Path() / file; }
    // Static because gtest builds a new fixture object for each test, while these must outlive
    // them all.
    static inline testsupport::TempDir* dir_ = nullptr;
    static inline artgen::GenerateResult* result_ = nullptr;
};

TEST_F(AssetGeneratorTest, WritesEveryExpectedFile) {
    ASSERT_TRUE(result_->ok) << result_->error;
    std::vector<std::string> want = {
        "BlockAlias0.png", "BlockAlias0.json", "block_source.png", "block_white.png", "cell_empty.png",
        "cell_ghost.png", "block_shadow.png", "icon_pause.png", "icon_play.png", "icon_sound_on.png",
        "icon_sound_off.png", "icon_home.png", "icon_restart.png", "icon_close.png", "icon_heart.png",
        "icon_shield.png", "icon_exit.png", "icon_trophy.png", "icon_crown.png", "star_on.png", "star_off.png",
        "finger.png", "badge_install.png", "app_icon.png", "praise_good.png", "praise_exellent.png",
        "praise_perfect.png", "praise_high_score.png", "praise_new_best.png", "panel.png", "panel_dark.png",
        "gameover_bg_0.png", "gameover_bg_1.png", "gameover_bg_2.png", "button_green.png", "button_blue.png",
        "button_orange.png", "button_red.png", "button_purple.png", "button_grey.png", "button_round_green.png",
        "shadow_blob.png", "glow.png", "light_rays.png", "sparkle.png", "spinner.png", "contact_sheet.png",
        "manifest.json", "hicolor/16x16/apps/blockpuzzle.png", "hicolor/512x512/apps/blockpuzzle.png",
        "hicolor/scalable/apps/blockpuzzle.svg"};
    // Sound files follow the bank's own names, so a sound added there is expected here without
    // editing the list above.
    for (const auto& n : artgen::SoundBank::Names()) want.push_back(n + ".wav");
    for (const auto& f : want) EXPECT_TRUE(fs::exists(Out(f))) << f;
}

TEST_F(AssetGeneratorTest, ManifestListsEveryFileWithItsKindAndSize) {
    ASSERT_TRUE(result_->ok) << result_->error;
    const auto bytes = Bytes(Out("manifest.json"));
    const auto manifest = nlohmann::json::parse(bytes.begin(), bytes.end());
    const auto& assets = manifest.at("assets");
    std::set<std::string> listed;
    std::map<std::string, int> soundTypes;
    for (const auto& a : assets) {
        const std::string file = a.at("file");
        listed.insert(file);
        ASSERT_TRUE(fs::exists(Out(file))) << file;
        EXPECT_EQ(a.at("bytes").get<long long>(), static_cast<long long>(fs::file_size(Out(file)))) << file;
        const std::string kind = a.at("kind");
        if (file.ends_with(".png")) {
            auto img = imageio::PngReader::Read(Out(file).string());
            ASSERT_TRUE(img.has_value()) << file;
            EXPECT_EQ(a.at("width").get<int>(), img->width) << file;
            EXPECT_EQ(a.at("height").get<int>(), img->height) << file;
            // The borders must leave at least one column and one row between them to stretch: on a
            // 40 px wide image, 20 + 20 fails and 20 + 19 passes.
            if (kind == "nine_slice") {
                const auto& s = a.at("slice");
                EXPECT_LT(s.at("left").get<int>() + s.at("right").get<int>(), img->width) << file;
                EXPECT_LT(s.at("top").get<int>() + s.at("bottom").get<int>(), img->height) << file;
            }
        } else if (kind == "sound") {
            soundTypes[a.at("name")] = a.at("typeAudio");
            EXPECT_EQ(a.at("sampleRate").get<int>(), 44100);
            // Two bytes per sample after a 44-byte WAV header: 44100 samples make 88244 bytes.
            EXPECT_EQ(static_cast<long long>(a.at("samples").get<int>()) * 2 + 44, a.at("bytes").get<long long>());
        }
    }
    // Every written file but the manifest itself is listed, once, also those
    // in sub-folders (the desktop icons).
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir_->Path())) {
        if (e.is_directory()) continue;
        // Forward slashes on every platform, to match the manifest's names.
        const std::string name = fs::relative(e.path(), dir_->Path()).generic_string();
        if (name == "manifest.json") continue;
        ++files;
        EXPECT_TRUE(listed.count(name)) << name << " is missing from the manifest";
    }
    // With every file found in the listed set, equal counts also rule out an entry listed twice.
    EXPECT_EQ(files, assets.size());
    const auto& names = artgen::SoundBank::Names();
    ASSERT_EQ(soundTypes.size(), names.size());
    // A sound's typeAudio is its position in the bank's list, so reordering the names changes the
    // numbers.
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(soundTypes[names[i]], static_cast<int>(i)) << names[i];
}

TEST_F(AssetGeneratorTest, PaletteSheetIsMadeFromTheBlockSource) {
    ASSERT_TRUE(result_->ok) << result_->error;
    auto source = imageio::PngReader::Read(Out("block_source.png").string());
    auto sheet = imageio::PngReader::Read(Out("BlockAlias0.png").string());
    ASSERT_TRUE(source && sheet);
    const auto bytes = Bytes(Out("BlockAlias0.json"));
    const auto index = nlohmann::json::parse(bytes.begin(), bytes.end());
    const int preload = index.at("preload");
    EXPECT_GE(preload, 2);
    // One sprite for each step from 0 to preload, both included.
    EXPECT_EQ(index.at("sprites").size(), static_cast<size_t>(preload + 1));
    // The sheet is made again from the source as read back from disk, so this also needs both PNGs
    // to keep their pixels exactly.
    EXPECT_EQ(sheet->rgba, artgen::PaletteGenerator::CreateAliasBlock(*source, preload).rgba);
    // The greyest sprite has no colour left where the block is opaque.
    const uint8_t* grey = sheet->At(preload * 120 + 60, 80);
    EXPECT_LE(std::abs(grey[0] - grey[2]), 1);
    EXPECT_LE(std::abs(grey[0] - grey[1]), 1);
}

#ifdef BP_ASSET_DIR
TEST_F(AssetGeneratorTest, SameCodeMakesByteIdenticalFiles) {
    // The build's own asset folder was made by the same generator in another
    // process; every file must match byte for byte.
    ASSERT_TRUE(result_->ok) << result_->error;
    const fs::path built(BP_ASSET_DIR);
    ASSERT_TRUE(fs::exists(built / "manifest.json")) << "build the assets target first";
    for (const auto& e : fs::recursive_directory_iterator(dir_->Path())) {
        if (e.is_directory()) continue;
        const auto name = fs::relative(e.path(), dir_->Path());
        // A file absent from the built folder reads as empty and so differs from one with content.
        // Extra files there go unnoticed, because the walk covers only the new output.
        EXPECT_TRUE(Bytes(e.path()) == Bytes(built / name)) << name << " differs between runs";
    }
}
#endif

}  // namespace
