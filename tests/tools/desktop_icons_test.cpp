#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <regex>
#include <set>

#include "artgen/desktop_icons.h"
#include "artgen/icon_art.h"

namespace {
using artgen::DesktopIcons;

// The picture shrunk to `to` pixels square by averaging (premultiplied) boxes.
std::vector<double> BoxDown(const imageio::Image& img, int to) {
    const int k = img.width / to;
    std::vector<double> out(static_cast<size_t>(to * to * 4), 0.0);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(x, y);
            const double a = p[3] / 255.0;
            double* q = &out[static_cast<size_t>(((y / k) * to + x / k) * 4)];
            for (int c = 0; c < 3; ++c) q[c] += p[c] * a / (k * k);
            q[3] += p[3] / static_cast<double>(k * k);
        }
    return out;
}

TEST(DesktopIcons, EverySizeOfTheThemeIsDrawnAtItsSizeInItsFolder) {
    const std::set<int> want = {16, 32, 48, 64, 128, 256, 512};
    EXPECT_EQ(std::set<int>(DesktopIcons::Sizes().begin(), DesktopIcons::Sizes().end()), want);
    struct Case {
        int size;
        const char* path;
    };
    for (const Case& c : {Case{16, "hicolor/16x16/apps/blockpuzzle.png"}, Case{48, "hicolor/48x48/apps/blockpuzzle.png"},
                          Case{512, "hicolor/512x512/apps/blockpuzzle.png"}})
        EXPECT_EQ(DesktopIcons::PngPath(c.size), c.path);
    for (int size : DesktopIcons::Sizes()) {
        const imageio::Image img = artgen::IconArt::AppIcon(size);
        EXPECT_EQ(img.width, size);
        EXPECT_EQ(img.height, size);
    }
    EXPECT_EQ(DesktopIcons::SvgPath(), "hicolor/scalable/apps/blockpuzzle.svg");
}

TEST(DesktopIcons, SmallAndLargeSizesShowTheSamePicture) {
    // Each size shrunk to 16 px matches the largest one shrunk alike: the
    // same drawing at every size, not a crop or a shifted copy. A shift by a
    // sixteenth of the icon differs by about 17 on average, 200 at worst.
    const std::vector<double> reference = BoxDown(artgen::IconArt::AppIcon(512), 16);
    for (int size : {16, 32, 64, 128, 256}) {
        const std::vector<double> down = BoxDown(artgen::IconArt::AppIcon(size), 16);
        double worst = 0, sum = 0;
        for (size_t i = 0; i < down.size(); ++i) {
            worst = std::max(worst, std::abs(down[i] - reference[i]));
            sum += std::abs(down[i] - reference[i]);
        }
        const double mean = sum / static_cast<double>(down.size());
        EXPECT_LT(mean, 6.0) << size << " px";
        EXPECT_LT(worst, 64.0) << size << " px";
        std::cout << size << " px shrunk to 16: mean difference " << mean << ", worst " << worst << " (of 255)\n";
    }
}

TEST(DesktopIcons, ScalableIconDefinesEveryPaintItUsesInTheDesignBox) {
    const std::string svg = DesktopIcons::Svg();
    EXPECT_NE(svg.find("viewBox=\"0 0 100 100\""), std::string::npos);
    std::set<std::string> defined, used;
    const std::regex id("id=\"([^\"]+)\""), ref("url\\(#([^)]+)\\)");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), id); it != std::sregex_iterator(); ++it)
        EXPECT_TRUE(defined.insert((*it)[1]).second) << "id " << (*it)[1] << " is defined twice";
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), ref); it != std::sregex_iterator(); ++it)
        used.insert((*it)[1]);
    for (const auto& u : used) EXPECT_TRUE(defined.count(u)) << "url(#" << u << ") is not defined";
    // The tile, its sheen, and a body colour for each of the four blocks.
    for (const char* paint : {"tile", "sheen", "b0", "b1", "b2", "b3", "soft"}) EXPECT_TRUE(used.count(paint)) << paint;
}

}  // namespace
