/*
 * Draws shapes into a grid of floating-point colours and turns the grid into an 8-bit picture. A
 * fill visits the pixels of the clip rectangle, asks the field how far each pixel centre lies from
 * the edge, turns that into coverage and blends the colour over what is there, so the order of
 * calls decides what ends up on top. Shapes are given in design units, which scale_ converts to
 * pixels; Clip and Blit take pixels directly.
 */
#include "artgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Canvas::Canvas(int width, int height, float unitsWide)
    : width_(width), height_(height), scale_(static_cast<float>(width) / unitsWide),
      cx1_(width), cy1_(height), px_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

// Cutting the rectangle to the canvas lets the fill loops index px_ without bounds checks. The
// right and bottom edges are exclusive, and each call replaces the earlier rectangle instead of
// narrowing it.
void Canvas::Clip(int x0, int y0, int x1, int y1) {
    cx0_ = std::max(0, x0);
    cy0_ = std::max(0, y0);
    cx1_ = std::min(width_, x1);
    cy1_ = std::min(height_, y1);
}

void Canvas::Clear(Rgba c) {
    for (auto& p : px_) p = c;
}

void Canvas::BlendOver(Rgba& dst, Rgba src) {
    if (src.a <= 0) return;
    float outA = src.a + dst.a * (1 - src.a);
    if (outA <= 0) {
        dst = {};
        return;
    }
    float k = dst.a * (1 - src.a);
    dst.r = (src.r * src.a + dst.r * k) / outA;
    dst.g = (src.g * src.a + dst.g * k) / outA;
    dst.b = (src.b * src.a + dst.b * k) / outA;
    dst.a = outA;
}

void Canvas::Fill(const Field& f, const Paint& paint, float opacity) {
    for (int y = cy0_; y < cy1_; ++y) {
        for (int x = cx0_; x < cx1_; ++x) {
            P2 p{(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_};
            float d = f(p);
            // Distance is in units, so it is scaled to pixels first: a centre on the edge gets
            // 0.5, half a pixel inside gets 1 and half a pixel outside gets 0.
            float cov = Clamp01(0.5f - d * scale_);
            if (cov <= 0) continue;
            Rgba c = paint(p, d);
            c.a = Clamp01(c.a) * cov * opacity;
            BlendOver(px_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)], c);
        }
    }
}

void Canvas::FillSoft(const Field& f, Rgba colour, float soft) {
    for (int y = cy0_; y < cy1_; ++y) {
        for (int x = cx0_; x < cx1_; ++x) {
            P2 p{(static_cast<float>(x) + 0.5f) / scale_, (static_cast<float>(y) + 0.5f) / scale_};
            // The ramp is measured in design units, so the blur grows with the canvas scale. With
            // soft 12, coverage is full 12 units inside, half on the edge and none 12 units
            // outside.
            float cov = 1 - SmoothStep(-soft, soft, f(p));
            if (cov <= 0) continue;
            Rgba c = colour;
            c.a *= cov;
            BlendOver(px_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)], c);
        }
    }
}

// Pairs pixels by index, so the rows line up only if both widths are equal. The clip rectangle has
// no effect here.
void Canvas::Composite(const Canvas& layer, float opacity) {
    for (size_t i = 0; i < px_.size() && i < layer.px_.size(); ++i) {
        Rgba c = layer.px_[i];
        c.a *= opacity;
        BlendOver(px_[i], c);
    }
}

// Parts that fall outside the canvas are skipped, so the corner may be negative; the clip
// rectangle is not used.
void Canvas::Blit(const imageio::Image& img, int x0, int y0) {
    for (int y = 0; y < img.height; ++y) {
        int ty = y0 + y;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < img.width; ++x) {
            int tx = x0 + x;
            if (tx < 0 || tx >= width_) continue;
            const uint8_t* s = img.At(x, y);
            BlendOver(px_[static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)],
                      Rgba{static_cast<float>(s[0]) / 255.0f, static_cast<float>(s[1]) / 255.0f,
                           static_cast<float>(s[2]) / 255.0f, static_cast<float>(s[3]) / 255.0f});
        }
    }
}

imageio::Image Canvas::ToImage() const {
    imageio::Image img(width_, height_);
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    for (size_t i = 0; i < px_.size(); ++i) {
        const Rgba& c = px_[i];
        uint8_t* o = &img.rgba[i * 4];
        o[3] = q(c.a);
        // An alpha that rounds to 0 counts as fully transparent. Its colour is cleared here, and
        // BleedEdges may then fill it from the neighbours.
        if (o[3] == 0) {
            o[0] = o[1] = o[2] = 0;
        } else {
            o[0] = q(c.r);
            o[1] = q(c.g);
            o[2] = q(c.b);
        }
    }
    BleedEdges(img);
    return img;
}

void Canvas::BleedEdges(imageio::Image& img, int passes) {
    const int w = img.width, h = img.height;
    std::vector<uint8_t> known(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < known.size(); ++i) known[i] = img.rgba[i * 4 + 3] > 0;
    for (int pass = 0; pass < passes; ++pass) {
        // New pixels are marked in a copy, so they become sources in the next pass only. Each pass
        // therefore grows the colour by one pixel, whatever the scan order.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
                if (known[i]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const size_t j = static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx);
                        if (!known[j]) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += img.rgba[j * 4 + static_cast<size_t>(k)];
                        ++n;
                    }
                }
                if (n == 0) continue;
                // Adding n / 2 rounds to the nearest value: a sum of 5 over 2 neighbours gives 3,
                // not 2.
                for (int k = 0; k < 3; ++k) img.rgba[i * 4 + static_cast<size_t>(k)] = static_cast<uint8_t>((sum[k] + n / 2) / n);
                next[i] = 1;
            }
        }
        known.swap(next);
    }
}

Paint Paints::Solid(Rgba c) {
    return [c](P2, float) { return c; };
}

Paint Paints::Vertical(Rgba top, Rgba bottom, float y0, float y1) {
    // Captures by value, so the paint may outlive this call. y0 and y1 must differ, as their
    // difference is the divisor.
    return [=](P2 p, float) { return Mix(top, bottom, Clamp01((p.y - y0) / (y1 - y0))); };
}

Paint Paints::Radial(P2 centre, float radius, Rgba inner, Rgba outer) {
    return [=](P2 p, float) { return Mix(inner, outer, Clamp01(Length(p - centre) / radius)); };
}

}  // namespace artgen
