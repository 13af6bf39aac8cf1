/*
 * Draws the game's icons from signed distance fields on square canvases 100 design units across.
 * Each picture joins simple shapes into one field, lays down a shadow or base fill, and then
 * paints gloss and details over it. Paint order matters because later fills blend over earlier
 * ones. The plain glyphs share one white painter, while the coloured icons set up their own gloss
 * styles. No state is kept between calls.
 */
#include "artgen/icon_art.h"

#include <cmath>

#include "artgen/canvas.h"
#include "artgen/style.h"

namespace artgen {

namespace {
constexpr float kU = 100;  // design units across every icon

// Fields are negative inside a shape, and y points down, so the kept side has the larger y. With y
// = 14, a point at 20 gives -6 and is inside. The other three half planes follow the same sign
// rule and serve to cut shapes through Intersect.
Field HalfPlaneBelow(float y) {  // keeps y >= value
    return [y](P2 p) { return y - p.y; };
}
Field HalfPlaneAbove(float y) {  // keeps y <= value
    return [y](P2 p) { return p.y - y; };
}
Field HalfPlaneLeft(float x) {  // keeps x <= value
    return [x](P2 p) { return p.x - x; };
}
Field HalfPlaneRight(float x) {  // keeps x >= value
    return [x](P2 p) { return x - p.x; };
}

// Samples a quadratic Bezier curve from a to b with c as the control point; note that c is the
// middle argument. Both ends are included, so 12 steps give 13 points, and steps must be at least
// 1 because it is a divisor. Halfway along, the weights are 1/4, 1/2 and 1/4: from (80, 24) to
// (50, 89) with control (82, 70), that point is (73.5, 63.25).
std::vector<P2> Quad(P2 a, P2 c, P2 b, int steps = 12) {
    std::vector<P2> pts;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        pts.push_back(a * ((1 - t) * (1 - t)) + c * (2 * t * (1 - t)) + b * (t * t));
    }
    return pts;
}

// White glyph with a soft shadow below it.
imageio::Image WhiteGlyph(const Field& shape) {
    Canvas c(IconArt::kSize, IconArt::kSize, kU);
    // The shadow is painted first so that the glyph covers its upper part.
    Style::DropShadow(c, shape, {0, 3}, 3.5f, 0.38f);
    c.Fill(shape, Paints::Vertical(Rgba{1, 1, 1, 1}, Hex(0xE6ECFF), 15, 85));
    return c.ToImage();
}

// Shared by both sound icons, so the speaker stays in place when one replaces the other. It ends
// at x = 48, leaving the right side for the waves or the cross.
Field Speaker() {
    return Sdf::Polygon({{16, 39}, {30, 39}, {48, 23}, {48, 77}, {30, 61}, {16, 61}}, 3);
}

// Puts a triangular head on the last point of the arc, which must not be empty. The tangent must
// have unit length, because it scales the head directly: the tip lies 11 units ahead, and the back
// corners 3 behind and 12 to either side.
Field Arrowed(const std::vector<P2>& arc, P2 tangent, float hw) {
    P2 end = arc.back();
    P2 n{-tangent.y, tangent.x};
    Field head = Sdf::Polygon({end + tangent * 11, end + n * 12 - tangent * 3, end - n * 12 - tangent * 3}, 2);
    return Sdf::Union({Sdf::Stroke(arc, hw), head});
}

// The index finger's segment determines where the fingertip appears, so kFingerTip in the header
// has to move with it. Finger and palm melt together smoothly, while the folded fingers and thumb
// are joined by a plain union first so that they stay distinct from one another.
Field HandShape() {
    Field index = Sdf::Segment({40, 19}, {40, 58}, 10);
    Field palm = Sdf::Box({55, 72}, {21, 17}, 12);
    Field folded = Sdf::Union({Sdf::Circle({57, 56}, 9), Sdf::Circle({70, 59}, 8.5f), Sdf::Circle({80, 64}, 7.5f)});
    Field thumb = Sdf::Segment({37, 74}, {26, 62}, 8);
    return Sdf::SmoothUnion(Sdf::SmoothUnion(index, palm, 3), Sdf::Union({folded, thumb}), 2);
}

// The classic heart curve, sampled into a polygon.
Field Heart() {
    std::vector<P2> pts;
    // Stops one sample short of a full turn, so the first point is not repeated at the end.
    for (int i = 0; i < 96; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / 96;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve's y points up, so it is subtracted to suit the canvas. At t = 0 the formula
        // gives 5, placing the notch at y = 36.25; at half a turn it gives -17, placing the tip at
        // 83.55.
        pts.push_back({50 + x * 2.15f, 47 - y * 2.15f});
    }
    return Sdf::Polygon(pts, 1.5f);
}
}  // namespace

std::vector<IconArt::Named> IconArt::Glyphs() {
    std::vector<Named> out;
    out.push_back({"icon_pause", WhiteGlyph(Sdf::Union({Sdf::Box({36, 50}, {9, 27}, 5), Sdf::Box({64, 50}, {9, 27}, 5)}))});
    // The triangle sits right of the box's middle on purpose: its centroid is at about x = 50.3,
    // so it looks centred.
    out.push_back({"icon_play", WhiteGlyph(Sdf::Polygon({{39, 28}, {39, 72}, {73, 50}}, 6))});
    // Both arcs are centred on the speaker's mouth at (48, 50), so the waves spread out from it.
    Field waves = Sdf::Union({Sdf::Stroke(Sdf::Arc({48, 50}, {14, 14}, -48, 48), 4.5f),
                              Sdf::Stroke(Sdf::Arc({48, 50}, {28, 28}, -50, 50), 4.5f)});
    out.push_back({"icon_sound_on", WhiteGlyph(Sdf::Union({Speaker(), waves}))});
    Field cross = Sdf::Union({Sdf::Segment({60, 38}, {82, 62}, 5), Sdf::Segment({82, 38}, {60, 62}, 5)});
    out.push_back({"icon_sound_off", WhiteGlyph(Sdf::Union({Speaker(), cross}))});
    // The door reaches down to y = 89 while the wall ends at 85, so the cut opens through the
    // bottom edge.
    Field house = Sdf::Union({Sdf::Stroke({{14, 50}, {50, 19}, {86, 50}}, 6.5f),
                              Sdf::Subtract(Sdf::Box({50, 64}, {24, 21}, 5), Sdf::Box({50, 76}, {7, 13}, 3))});
    out.push_back({"icon_home", WhiteGlyph(house)});
    {
        // The end angle of 245 degrees appears here and in the line below, and the two must match.
        // The direction (-sin, cos) is the circle's tangent there, about (0.91, -0.42), so the
        // head points right and slightly up into the gap at the top.
        auto arc = Sdf::Arc({50, 53}, {26, 26}, -40, 245, 40);
        const float a = 245 * kPi / 180;
        out.push_back({"icon_restart", WhiteGlyph(Arrowed(arc, {-std::sin(a), std::cos(a)}, 6))});
    }
    out.push_back({"icon_close", WhiteGlyph(Sdf::Union({Sdf::Segment({30, 30}, {70, 70}, 7.5f), Sdf::Segment({70, 30}, {30, 70}, 7.5f)}))});
    Field heart = Heart();
    out.push_back({"icon_heart", WhiteGlyph(heart)});
    {
        std::vector<P2> pts = {{20, 24}, {50, 13}, {80, 24}};
        auto right = Quad({80, 24}, {82, 70}, {50, 89});
        auto left = Quad({50, 89}, {18, 70}, {20, 24});
        // Neighbouring curves share their end points, so the first point of each is skipped, and
        // the last of the left side as well because it repeats the starting corner. That leaves 26
        // distinct corners.
        pts.insert(pts.end(), right.begin() + 1, right.end());
        pts.insert(pts.end(), left.begin() + 1, left.end() - 1);
        Field shield = Sdf::Polygon(pts, 3);
        Field check = Sdf::Stroke({{35, 51}, {46, 62}, {66, 40}}, 5.5f);
        // The check mark is cut out rather than painted, so the button shows through it.
        out.push_back({"icon_shield", WhiteGlyph(Sdf::Subtract(shield, check))});
    }
    // The ring is left open at the top, and the upright bar passes through that gap.
    out.push_back({"icon_exit", WhiteGlyph(Sdf::Union({Sdf::Stroke(Sdf::Arc({50, 54}, {25, 25}, -55, 235, 40), 6.5f),
                                                       Sdf::Segment({50, 18}, {50, 48}, 6.5f)}))});
    return out;
}

imageio::Image IconArt::Trophy() {
    Canvas c(kSize, kSize, kU);
    // The ellipse is centred on the cut line, so only its lower half remains, from y = 14 to 52.
    Field bowl = Sdf::Intersect(Sdf::Ellipse({50, 14}, {27, 38}), HalfPlaneBelow(14));
    Field rim = Sdf::Box({50, 15}, {29, 5}, 3);
    Field handleL = Sdf::Intersect(Sdf::Annulus(Sdf::Circle({24, 30}, 11), 3.6f), HalfPlaneLeft(29));
    Field handleR = Sdf::Intersect(Sdf::Annulus(Sdf::Circle({76, 30}, 11), 3.6f), HalfPlaneRight(71));
    Field stem = Sdf::Union({Sdf::Box({50, 60}, {5, 10}, 2), Sdf::Box({50, 56}, {10, 3.5f}, 2.5f)});
    Field base = Sdf::Union({Sdf::Box({50, 73}, {14, 4.5f}, 2), Sdf::Box({50, 83}, {22, 7}, 3.5f)});
    // One joined field gives the cup a single shadow, rim and bevel, without seams between its
    // parts.
    Field cup = Sdf::Union({bowl, rim, handleL, handleR, stem, base});
    Style::DropShadow(c, cup, {0, 3}, 3, 0.4f);
    GlossStyle s;
    // These match the shape's own extent: the rim starts at 15 - 5 = 10 and the base ends at 83 +
    // 7 = 90. Moving either part means changing these too.
    s.top = 10;
    s.bottom = 90;
    s.bevel = 5;
    s.rim = 1.4f;
    s.gloss = 0.35f;
    s.glossInset = 4;
    s.glossDepth = 0.35f;
    s.specular = false;
    Style::Glossy(c, cup, Hex(0xFFC531), s);
    // The plate on the base and a star on the bowl.
    c.Fill(Sdf::Box({50, 83}, {12, 2.6f}, 1.3f), Hex(0xB86E00, 0.55f));
    c.Fill(Sdf::Star({50, 33}, 11, 4.8f, 5, 0, 1.2f), Paints::Vertical(Rgba{1, 1, 1, 0.95f}, Hex(0xFFF2B8), 22, 44));
    c.FillSoft(Sdf::Ellipse({36, 26}, {3, 7}), Rgba{1, 1, 1, 0.7f}, 1.5f);
    return c.ToImage();
}

imageio::Image IconArt::Crown() {
    Canvas c(kSize, kSize, kU);
    Field body = Sdf::Polygon({{19, 70}, {81, 70}, {85, 36}, {67, 52}, {50, 26}, {33, 52}, {15, 36}}, 2.5f);
    Field balls = Sdf::Union({Sdf::Circle({15, 34}, 5.5f), Sdf::Circle({50, 23}, 6), Sdf::Circle({85, 34}, 5.5f)});
    Field band = Sdf::Box({50, 76}, {34, 7}, 3.5f);
    Field crown = Sdf::Union({body, balls, band});
    Style::DropShadow(c, crown, {0, 3}, 3, 0.4f);
    GlossStyle s;
    s.top = 16;
    s.bottom = 84;
    s.bevel = 5;
    s.rim = 1.4f;
    s.gloss = 0.38f;
    s.glossInset = 4;
    s.glossDepth = 0.45f;
    s.specular = false;
    Style::Glossy(c, crown, Hex(0xFFC531), s);
    // One style serves the three jewels because they share the centre line y = 76, which top and
    // bottom enclose.
    GlossStyle j;
    j.bevel = 2.5f;
    j.rim = 0.8f;
    j.glossInset = 1.5f;
    j.specular = false;
    j.top = 72;
    j.bottom = 80;
    Style::Glossy(c, Sdf::Circle({50, 76}, 4.2f), Hex(0xFF3B5C), j);
    Style::Glossy(c, Sdf::Circle({30, 76}, 3.4f), Hex(0x2FA8FF), j);
    Style::Glossy(c, Sdf::Circle({70, 76}, 3.4f), Hex(0x2FA8FF), j);
    return c.ToImage();
}

imageio::Image IconArt::StarOn() {
    Canvas c(kSize, kSize, kU);
    // StarOff uses the same star, so a lit star covers its empty slot exactly; change both
    // together.
    Field star = Sdf::Star({50, 53}, 45, 21, 5, 0, 5);
    Style::DropShadow(c, star, {0, 3}, 3, 0.4f);
    GlossStyle s;
    s.top = 8;
    s.bottom = 92;
    s.bevel = 8;
    s.rim = 1.6f;
    s.gloss = 0.45f;
    s.glossInset = 6;
    s.glossDepth = 0.5f;
    s.specular = false;
    Style::Glossy(c, star, Hex(0xFFC21A), s);
    return c.ToImage();
}

imageio::Image IconArt::StarOff() {
    Canvas c(kSize, kSize, kU);
    Field star = Sdf::Star({50, 53}, 45, 21, 5, 0, 5);
    // An empty slot that still reads on a dark panel: a pale, see-through
    // face in a light rim, a shade lower than a lit star.
    c.Fill(star, Paints::Vertical(Rgba{0.78f, 0.82f, 1, 0.28f}, Rgba{0.62f, 0.68f, 0.95f, 0.2f}, 8, 92));
    Style::Inset(c, star, Rgba{0.55f, 0.6f, 0.9f, 0.0f}, 9);
    // Shrinking the outline by the ring's own 1.6 units keeps the ring inside the star's edge.
    c.Fill(Sdf::Annulus(Sdf::Offset(star, -1.6f), 1.6f), Rgba{0.9f, 0.92f, 1, 0.7f});
    return c.ToImage();
}

imageio::Image IconArt::Finger() {
    Canvas c(kSize, kSize, kU);
    Field hand = HandShape();
    Field cuff = Sdf::Box({55, 91}, {19, 6}, 3);
    Field all = Sdf::Union({hand, cuff});
    Style::DropShadow(c, all, {2, 4}, 4, 0.35f);
    // A navy copy grown by 3 units lies beneath hand and cuff, and what sticks out forms one
    // continuous outline. It must come before the glossy fills, which would otherwise be hidden.
    c.Fill(Sdf::Offset(all, 3), Hex(0x1B2A5E));
    GlossStyle s;
    s.top = 9;
    s.bottom = 88;
    s.bevel = 6;
    // Almost no rim, since the navy outline already marks the edge.
    s.rim = 0.01f;
    s.gloss = 0.25f;
    s.glossInset = 3;
    s.glossDepth = 0.3f;
    s.specular = false;
    s.gradient = 0.08f;
    Style::Glossy(c, hand, Hex(0xFFFFFF), s);
    // Creases between the folded fingers.
    c.Fill(Sdf::Union({Sdf::Segment({63.5f, 60}, {63.5f, 65}, 1.2f), Sdf::Segment({75.5f, 64}, {75.5f, 68}, 1.2f),
                       Sdf::Segment({36, 44}, {44, 44}, 1.0f)}),
           Hex(0x9AA3C7, 0.9f));
    // The cuff spans 91 - 6 = 85 to 91 + 6 = 97, so it needs its own shading range.
    GlossStyle k;
    k.top = 85;
    k.bottom = 97;
    k.bevel = 3;
    k.rim = 0.8f;
    k.glossInset = 2;
    k.specular = false;
    Style::Glossy(c, cuff, Hex(0x2F8CFF), k);
    return c.ToImage();
}

imageio::Image IconArt::InstallBadge() {
    Canvas c(kSize, kSize, kU);
    Field disc = Sdf::Circle({50, 50}, 44);
    Style::DropShadow(c, disc, {0, 3}, 3, 0.4f);
    GlossStyle s;
    s.top = 6;
    s.bottom = 94;
    s.bevel = 7;
    s.gloss = 0.38f;
    s.glossInset = 6;
    s.specular = false;
    Style::Glossy(c, disc, Hex(0x22C55E), s);
    c.Fill(Sdf::Annulus(Sdf::Circle({50, 50}, 41), 1.6f), Rgba{1, 1, 1, 0.85f});
    Field arrow = Sdf::Union({Sdf::Segment({50, 24}, {50, 58}, 6), Sdf::Stroke({{34, 45}, {50, 61}, {66, 45}}, 6),
                              Sdf::Segment({31, 73}, {69, 73}, 5)});
    // A second shadow, cast on the finished disc, lifts the arrow off it.
    Style::DropShadow(c, arrow, {0, 2}, 2, 0.3f);
    c.Fill(arrow, Rgba{1, 1, 1, 1});
    return c.ToImage();
}

imageio::Image IconArt::AppIcon(int size) {
    // Only the pixel count follows size; the shapes below stay in design units, so the drawing
    // scales as a whole.
    Canvas c(size, size, kU);
    Field tile = Sdf::Box({50, 50}, {48, 48}, 18);
    c.Fill(tile, Paints::Vertical(Hex(0x5B3CE0), Hex(0x1E2A8A), 2, 98));
    // The sheen fades downwards: its alpha is 0.10 at y = 2, 0.05 at y = 21 and 0 at y = 40, where
    // the cut falls, so no edge shows.
    c.Fill(Sdf::Intersect(tile, HalfPlaneAbove(40)), [](P2 p, float) {
        return Rgba{1, 1, 1, 0.10f * Clamp01((40 - p.y) / 38)};
    });
    const Rgba colours[4] = {Hex(0xFF9A1F), Hex(0x2FA8FF), Hex(0x22C55E), Hex(0xFF3B5C)};
    const P2 centres[4] = {{33, 33}, {67, 33}, {33, 67}, {67, 67}};
    for (int i = 0; i < 4; ++i) {
        Field b = Sdf::Box(centres[i], {15, 15}, 5);
        Style::DropShadow(c, b, {0, 1.5f}, 2, 0.35f);
        // The style is rebuilt for each block because its range follows the centre: a block at y =
        // 33 shades from 18 to 48, one at 67 from 52 to 82.
        GlossStyle s;
        s.top = centres[i].y - 15;
        s.bottom = centres[i].y + 15;
        s.bevel = 4;
        s.rim = 0.7f;
        s.glossInset = 4;
        s.specular = false;
        Style::Glossy(c, b, colours[i], s);
    }
    return c.ToImage();
}

}  // namespace artgen
