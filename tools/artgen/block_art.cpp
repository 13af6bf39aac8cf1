#include "artgen/block_art.h"

#include "artgen/canvas.h"
#include "artgen/style.h"

namespace artgen {

namespace {
constexpr float kMargin = 3;   // gap to the next block: 6 px between neighbours
constexpr float kRadius = 17;  // corner radius shared by every cell picture
constexpr float kHalf = BlockArt::kCell / 2.0f;
}  // namespace

imageio::Image BlockArt::Block(Rgba base) {
    Canvas c(kCell, kCell, kCell);
    Field body = Sdf::Box({kHalf, kHalf}, {kHalf - kMargin, kHalf - kMargin}, kRadius);
    GlossStyle s;
    s.top = kMargin;
    s.bottom = kCell - kMargin;
    s.bevel = 13;
    s.rim = 2.2f;
    s.gloss = 0.40f;
    s.glossInset = 13;
    s.glossDepth = 0.50f;
    s.gradient = 0.14f;
    Style::Glossy(c, body, base, s);
    // A soft inner shadow along the bottom of the raised face makes it read
    // as a tile standing out of the bevel.
    Field face = Sdf::Box({kHalf, kHalf}, {kHalf - kMargin - 13, kHalf - kMargin - 13}, kRadius - 8);
    c.Fill(face, [&](P2 p, float d) {
        const float toEdge = -d;
        const float bottomness = Clamp01((p.y - kHalf) / (kHalf - kMargin - 13));
        return Rgba{Shade(base, 0.55f).r, Shade(base, 0.55f).g, Shade(base, 0.55f).b,
                    0.22f * (1 - SmoothStep(0, 5, toEdge)) * bottomness};
    });
    return c.ToImage();
}

imageio::Image BlockArt::EmptyCell() {
    Canvas c(kCell, kCell, kCell);
    Field slot = Sdf::Box({kHalf, kHalf}, {kHalf - kMargin - 1, kHalf - kMargin - 1}, kRadius - 1);
    Style::Inset(c, slot, Rgba{0.05f, 0.07f, 0.22f, 0.42f}, 14);
    // A faint light lip along the lower edge, fading out towards the sides.
    c.Fill(Sdf::Annulus(slot, 1.0f), [](P2 p, float) {
        return Rgba{1, 1, 1, 0.12f * SmoothStep(kHalf + 10, kCell - 6, p.y)};
    });
    return c.ToImage();
}

imageio::Image BlockArt::Ghost() {
    Canvas c(kCell, kCell, kCell);
    Field body = Sdf::Box({kHalf, kHalf}, {kHalf - kMargin, kHalf - kMargin}, kRadius);
    c.Fill(body, Rgba{1, 1, 1, 0.30f});
    c.Fill(Sdf::Annulus(Sdf::Offset(body, -3.5f), 3.5f), Rgba{1, 1, 1, 0.85f});
    return c.ToImage();
}

imageio::Image BlockArt::Shadow() {
    Canvas c(kCell, kCell, kCell);
    Field body = Sdf::Box({kHalf, kHalf}, {kHalf - 16, kHalf - 16}, kRadius);
    c.FillSoft(body, Rgba{0.02f, 0.02f, 0.08f, 0.55f}, 12);
    return c.ToImage();
}

}  // namespace artgen
