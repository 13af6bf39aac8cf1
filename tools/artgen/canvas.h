#pragma once
#include <functional>
#include <vector>

#include "artgen/geometry.h"
#include "artgen/sdf.h"
#include "platform/imageio/image.h"

namespace artgen {

// Colour of a shape at a point; `d` is the signed distance to its edge in
// design units, so a paint can shade bevels and rims.
using Paint = std::function<Rgba(P2 p, float d)>;

// A floating-point RGBA picture drawn with distance fields. `unitsWide`
// design units span the width; edges are anti-aliased by their distance
// (one pixel of ramp), which looks like heavy supersampling at a fraction of
// the cost and keeps every edge equally soft.
class Canvas {
public:
    Canvas(int width, int height, float unitsWide);

    int width() const { return width_; }
    int height() const { return height_; }
    float pixelsPerUnit() const { return scale_; }

    // Paints the inside of the field, blended over what is there.
    void Fill(const Field& f, const Paint& paint, float opacity = 1);
    void Fill(const Field& f, Rgba colour) { Fill(f, [colour](P2, float) { return colour; }); }
    // A blurred fill: the edge ramps over `soft` units on each side.
    void FillSoft(const Field& f, Rgba colour, float soft);
    // Blends another canvas of the same size over this one.
    void Composite(const Canvas& layer, float opacity = 1);
    // Blends a picture over this one with its top-left corner at pixel (x, y).
    void Blit(const imageio::Image& img, int x, int y);

    Rgba Get(int x, int y) const { return px_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]; }
    void Set(int x, int y, Rgba c) { px_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c; }
    void Clear(Rgba c);
    // Limits later fills to a pixel rectangle (a speed-up for small shapes on
    // big canvases); NoClip() lifts it.
    void Clip(int x0, int y0, int x1, int y1);
    void NoClip() { Clip(0, 0, width_, height_); }

    // 8-bit pixels, each channel rounded to the nearest step; see BleedEdges.
    imageio::Image ToImage() const;

    // Gives fully transparent pixels next to the picture the colour of their
    // visible neighbours (alpha stays 0), so a renderer that filters
    // straight-alpha textures shows no dark fringe around light shapes.
    static void BleedEdges(imageio::Image& img, int passes = 3);

    static void BlendOver(Rgba& dst, Rgba src);

private:
    int width_, height_;
    float scale_;
    int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0;
    std::vector<Rgba> px_;
};

// Common paints.
class Paints {
public:
    static Paint Solid(Rgba c);
    // Top-to-bottom gradient between design y0 and y1.
    static Paint Vertical(Rgba top, Rgba bottom, float y0, float y1);
    static Paint Radial(P2 centre, float radius, Rgba inner, Rgba outer);
};

}  // namespace artgen
