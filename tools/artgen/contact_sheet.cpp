/*
 * Lays pictures out in rows and paints them, with their names beneath, onto one large image. Build
 * first walks the items to scale and place them, since the sheet's height is known only after the
 * last row, and then creates the canvases and draws. Downscale does the shrinking and keeps no
 * state. Pictures go on one canvas and labels on another, and both are merged onto a third at the
 * end.
 */
#include "artgen/contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "artgen/canvas.h"
#include "artgen/stroke_font.h"

namespace artgen {

// Each output pixel averages its own box of source pixels: shrinking 5 columns to 2 gives sx =
// 2.5, so the boxes are columns 0-1 and 2-4. The max with x0 + 1 keeps a box at least one pixel
// wide when the truncated edges coincide.
imageio::Image ContactSheet::Downscale(const imageio::Image& src, int w, int h) {
    imageio::Image out(w, h);
    const double sx = static_cast<double>(src.width) / w, sy = static_cast<double>(src.height) / h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
            double acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int yy = y0; yy < y1 && yy < src.height; ++yy) {
                for (int xx = x0; xx < x1 && xx < src.width; ++xx) {
                    const uint8_t* s = src.At(xx, yy);
                    const double a = s[3];
                    acc[0] += s[0] * a;
                    acc[1] += s[1] * a;
                    acc[2] += s[2] * a;
                    acc[3] += a;
                    ++n;
                }
            }
            uint8_t* o = out.At(x, y);
            // Dividing by the summed alpha keeps hidden colour out of the edges: opaque red beside
            // transparent black gives pure red at alpha 128, not dark red. A fully transparent box
            // has no sum to divide by, so its colour is not written.
            if (acc[3] > 0) {
                for (int k = 0; k < 3; ++k) o[k] = static_cast<uint8_t>(std::lround(acc[k] / acc[3]));
            }
            o[3] = static_cast<uint8_t>(std::lround(n ? acc[3] / n : 0));
        }
    }
    return out;
}

imageio::Image ContactSheet::Build(const std::vector<Item>& items, int sheetWidth) {
    constexpr int kTile = 150, kPad = 14, kLabel = 22;
    struct Placed {
        imageio::Image img;
        int x, y;
        std::string label;
    };
    std::vector<Placed> placed;
    int x = kPad, y = kPad, rowH = 0;
    for (const auto& it : items) {
        const imageio::Image& src = *it.image;
        // Wide sheets get the full width; everything else fits a tile.
        const int maxW = src.width > 3 * src.height ? sheetWidth - 2 * kPad : kTile;
        const int maxH = kTile;
        double k = std::min({1.0, static_cast<double>(maxW) / src.width, static_cast<double>(maxH) / src.height});
        if (src.width <= kTile / 2 && src.height <= kTile / 2) k = 1;
        const int w = std::max(1, static_cast<int>(std::lround(src.width * k)));
        const int h = std::max(1, static_cast<int>(std::lround(src.height * k)));
        const int cellW = std::max(w, kTile);
        // With the default width of 1400 a plain tile takes 164 pixels, so eight fit in a row and
        // the ninth, which would start at 1326, wraps. A wide picture 1372 pixels across just fits
        // when it starts a row.
        if (x + cellW + kPad > sheetWidth) {
            x = kPad;
            y += rowH + kLabel + kPad;
            rowH = 0;
        }
        placed.push_back({k < 1 ? Downscale(src, w, h) : src, x + (cellW - w) / 2, y + (kTile - std::min(h, kTile)) / 2, it.label});
        placed.back().y = y + std::max(0, (kTile - h) / 2);
        x += cellW + kPad;
        rowH = std::max(rowH, std::max(h, kTile));
    }
    const int height = y + rowH + kLabel + kPad;
    Canvas c(sheetWidth, height, static_cast<float>(sheetWidth));
    const float H = static_cast<float>(height);
    // Negative means inside, so a constant -1 covers the whole sheet.
    c.Fill([](P2) { return -1.0f; }, Paints::Vertical(Hex(0x2B1F6E), Hex(0x0E1B4D), 0, H));
    for (const auto& p : placed) {
        // A faint tile behind each picture shows its bounds.
        c.Fill(Sdf::Box({p.x + p.img.width / 2.0f, p.y + p.img.height / 2.0f},
                        {p.img.width / 2.0f, p.img.height / 2.0f}),
               Rgba{1, 1, 1, 0.05f});
        c.Blit(p.img, p.x, p.y);
    }
    imageio::Image out = c.ToImage();
    // Labels under the tiles.
    Canvas labels(sheetWidth, height, static_cast<float>(sheetWidth));
    for (const auto& p : placed) {
        const float cap = 9;
        auto layout = StrokeFont::Place(p.label, cap, 16, 10);
        const float cx = p.x + p.img.width / 2.0f;
        float top = static_cast<float>(p.y + std::max(p.img.height, 0)) + 6;
        // The clip window moves with each label, so it must be set before the Fill it bounds.
        labels.Clip(p.x - 40, static_cast<int>(top) - 4, p.x + p.img.width + 40, static_cast<int>(top) + 20);
        labels.Fill(StrokeFont::Text(layout, {cx - layout.width / 2, top}, cap, 16), Rgba{1, 1, 1, 0.85f});
    }
    Canvas base(sheetWidth, height, static_cast<float>(sheetWidth));
    base.Blit(out, 0, 0);
    base.Composite(labels);
    return base.ToImage();
}

}  // namespace artgen
