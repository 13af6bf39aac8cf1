/*
 * Turns one block picture into a row of recoloured copies, and describes that row as rectangles or
 * JSON. CreateAliasBlock passes pixels through SpriteColour, which picks the rule by sprite index
 * and works in floats, and ToByte brings the result back to bytes. IndexJson takes its rectangles
 * from Rects, so both need the same source and preload as the sheet they describe.
 */
#include "artgen/palette_generator.h"

#include <cmath>
#include <iostream>
#include <sstream>

namespace artgen {

namespace {
float ToUnit(uint8_t v) { return static_cast<float>(v) / 255.0f; }
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

float PaletteGenerator::Luminance(Rgba c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The result may go above 1; ToByte clamps it later. Byte 100 becomes 100 + 30.6, rounded to 131,
// while 250 ends at 255.
Rgba PaletteGenerator::Brighten(Rgba c) { return {c.r + kBrighten, c.g + kBrighten, c.b + kBrighten, c.a}; }

// Divides by preload, which must not be 0. CreateAliasBlock keeps to this, since only indices from
// 2 up to preload get here. With preload 8, step 4 goes halfway to grey and step 8 all the way.
Rgba PaletteGenerator::GreyStep(Rgba c, int step, int preload) {
    const float l = Luminance(c);
    const float t = static_cast<float>(step) / static_cast<float>(preload);
    return {Lerp(c.r, l, t), Lerp(c.g, l, t), Lerp(c.b, l, t), c.a};
}

Rgba PaletteGenerator::SpriteColour(Rgba c, int index, int preload) {
    if (index == 0) return Brighten(c);
    if (index == 1) return c;
    return GreyStep(c, index, preload);
}

imageio::Image PaletteGenerator::CreateAliasBlock(const imageio::Image& source, int preload) {
    std::cout << "CreateAliasBlock\n";
    imageio::Image sheet(kCellWidth * (preload + 1), kCellWidth);
    for (int i = 0; i <= preload; ++i) {
        for (int y = 0; y < source.height; ++y) {
            for (int x = 0; x < source.width; ++x) {
                // The step is the source's width, not kCellWidth, and Rects uses the same step: a
                // source 100 pixels wide has sprite 2 at x = 200 in both.
                const int tx = x + i * source.width;
                // A source larger than the cell cannot spill outside the sheet.
                if (tx >= sheet.width || y >= sheet.height) continue;
                const uint8_t* s = source.At(x, y);
                Rgba c = SpriteColour({ToUnit(s[0]), ToUnit(s[1]), ToUnit(s[2]), ToUnit(s[3])}, i, preload);
                uint8_t* o = sheet.At(tx, y);
                o[0] = ToByte(c.r);
                o[1] = ToByte(c.g);
                o[2] = ToByte(c.b);
                o[3] = ToByte(c.a);
            }
        }
    }
    return sheet;
}

std::vector<SpriteRect> PaletteGenerator::Rects(const imageio::Image& source, int preload) {
    std::vector<SpriteRect> rects;
    for (int i = 0; i <= preload; ++i) rects.push_back({i, i * source.width, 0, source.width, source.height});
    return rects;
}

std::string PaletteGenerator::IndexJson(const std::string& name, const imageio::Image& source, int preload) {
    std::ostringstream o;
    o << "{\n  \"name\": \"" << name << "\",\n  \"preload\": " << preload << ",\n  \"cellWidth\": " << source.width
      << ",\n  \"cellHeight\": " << source.height << ",\n  \"sheetWidth\": " << kCellWidth * (preload + 1)
      << ",\n  \"sheetHeight\": " << kCellWidth << ",\n  \"sprites\": [\n";
    auto rects = Rects(source, preload);
    for (size_t i = 0; i < rects.size(); ++i) {
        const auto& r = rects[i];
        o << "    {\"index\": " << r.index << ", \"x\": " << r.x << ", \"y\": " << r.y << ", \"w\": " << r.w
          << ", \"h\": " << r.h << "}" << (i + 1 < rects.size() ? "," : "") << "\n";
    }
    o << "  ]\n}\n";
    return o.str();
}

}  // namespace artgen
