/*
 * Paints the interface pictures from distance fields and colour functions, each on its own canvas
 * that is turned into an image at the end. Layers go on from back to front: shadow, lip, body,
 * then highlights, so the order of the calls matters. Stretchable pictures carry border insets
 * that must stay in step with the drawn corners, lips and margins. The soft-light pictures are
 * plain images without insets.
 */
#include "artgen/ui_art.h"

#include <cmath>

#include "artgen/canvas.h"
#include "artgen/style.h"

namespace artgen {

namespace {
struct ButtonColour {
    const char* name;
    Rgba base;
};
constexpr ButtonColour kButtonColours[] = {
    {"green", Hex(0x22C55E)}, {"blue", Hex(0x2F8CFF)},   {"orange", Hex(0xFF8A1F)},
    {"red", Hex(0xF43F5E)},   {"purple", Hex(0x8B5CF6)}, {"grey", Hex(0x8A93B5)},
};

// A raised button: a darker lip below the body, then the glossy body.
void RaisedButton(Canvas& c, const Field& body, Rgba base, float top, float bottom, float lip) {
    // The shadow drops 2 units further than the lip, so it still shows beneath it.
    Style::DropShadow(c, body, {0, lip + 2}, 3, 0.35f);
    c.Fill(Sdf::Translate(body, {0, lip}), Shade(base, 0.62f));
    GlossStyle s;
    s.top = top;
    s.bottom = bottom;
    // Bevel and inset follow the button's height: a pill 88 units tall gets a bevel of 10.56 and
    // an inset of 7.92.
    s.bevel = (bottom - top) * 0.12f;
    s.rim = 1.2f;
    s.gloss = 0.45f;
    s.glossInset = (bottom - top) * 0.09f;
    s.glossDepth = 0.5f;
    s.specular = false;
    Style::Glossy(c, body, base, s);
}
}  // namespace

UiArt::Named UiArt::Panel() {
    // 192 px square, corner radius 36 px; the lip is 6 px.
    Canvas c(192, 192, 192);
    // The body runs from y = 8 to 178 and the lip to 184, which leaves 8 units below for the soft
    // shadow.
    Field body = Sdf::Box({96, 93}, {88, 85}, 36);
    Style::DropShadow(c, body, {0, 5}, 4, 0.35f);
    c.Fill(Sdf::Translate(body, {0, 6}), Hex(0xB9C3E6));
    c.Fill(body, [&](P2 p, float d) {
        Rgba col = Mix(Hex(0xFFFFFF), Hex(0xEEF2FF), Clamp01((p.y - 8) / 170));
        if (-d < 3) col = Mix(Hex(0xD5DCF5), col, Clamp01(-d / 3));
        return col;
    });
    // The corners end 44 px from the sides, inside the 48 px insets, so they are not stretched.
    // The bottom inset is larger because it also holds the lip.
    return {"panel", c.ToImage(), {48, 48, 48, 56}};
}

UiArt::Named UiArt::PanelDark() {
    Canvas c(160, 160, 160);
    Field body = Sdf::Box({80, 80}, {76, 76}, 30);
    c.Fill(body, [&](P2 p, float d) {
        Rgba col = Mix(Hex(0x1A2466, 0.78f), Hex(0x0E1545, 0.82f), Clamp01((p.y - 4) / 152));
        // A fine light border on the inside of the edge.
        const float in = -d;
        // Pure border colour up to 1.2 units inside the edge, blended into the body by 2.5.
        if (in < 2.5f) col = Mix(Rgba{0.55f, 0.65f, 1.0f, 0.55f}, col, SmoothStep(1.2f, 2.5f, in));
        return col;
    });
    return {"panel_dark", c.ToImage(), {40, 40, 40, 40}};
}

std::vector<UiArt::Named> UiArt::GameOverBackgrounds() {
    struct Theme {
        Rgba top, bottom, accent;
    };
    // The position in this table becomes the number in the picture's name, so reordering the
    // themes renames the pictures. The loop below counts to 3 and must match the table.
    const Theme themes[] = {
        {Hex(0x6D4AFF), Hex(0x2A1C8F), Hex(0xB9A8FF)},  // violet
        {Hex(0x14B8C4), Hex(0x0B5A8C), Hex(0x9FF3F7)},  // teal
        {Hex(0xFF5C8A), Hex(0x8E1E6B), Hex(0xFFC1D6)},  // berry
    };
    std::vector<Named> out;
    for (int i = 0; i < 3; ++i) {
        const Theme& t = themes[i];
        const float W = 480, H = 600;
        Canvas c(480, 600, W);
        Field body = Sdf::Box({W / 2, H / 2 - 4}, {W / 2 - 10, H / 2 - 14}, 44);
        Style::DropShadow(c, body, {0, 8}, 6, 0.45f);
        c.Fill(Sdf::Translate(body, {0, 8}), Shade(t.bottom, 0.7f));
        c.Fill(body, [&](P2 p, float d) {
            Rgba col = Mix(t.top, t.bottom, Clamp01((p.y - 10) / (H - 30)));
            // Soft diagonal stripes for texture.
            const float phase = std::fmod(p.x + p.y * 0.8f + 4000.0f, 46.0f);
            // In each period of 46 the stripe rises over 1.5 units, holds until 21.5 and is gone
            // at 23, so light and plain bands are about equally wide.
            const float stripe = 0.035f * SmoothStep(0, 1.5f, phase) * (1 - SmoothStep(21.5f, 23, phase));
            col = Tint(col, stripe);
            const float in = -d;
            if (in < 4) col = Mix(t.accent, col, SmoothStep(1.5f, 4, in));
            return col;
        });
        // A glossy dome over the top third.
        Field dome = Sdf::Intersect(Sdf::Offset(body, -10), Sdf::Ellipse({W / 2, 40}, {W * 0.62f, 170}));
        // The highlight fades to nothing at y = 210, just where the ellipse ends (40 + 170), so no
        // lower edge shows.
        c.Fill(dome, [&](P2 p, float) { return Rgba{1, 1, 1, 0.16f * Clamp01(1 - (p.y - 10) / 200)}; });
        out.push_back({"gameover_bg_" + std::to_string(i), c.ToImage(), {60, 60, 60, 68}});
    }
    return out;
}

std::vector<UiArt::Named> UiArt::Buttons() {
    std::vector<Named> out;
    for (const auto& bc : kButtonColours) {
        // Pill: 256 x 112 px, radius 48 px, lip 8 px.
        Canvas c(256, 112, 256);
        // The radius equals half the height, which makes the ends half circles. They finish at x =
        // 52 and 204, inside the 56 px side insets.
        Field pill = Sdf::Box({128, 50}, {120, 44}, 44);
        RaisedButton(c, pill, bc.base, 6, 94, 8);
        out.push_back({std::string("button_") + bc.name, c.ToImage(), {56, 48, 56, 62}});
    }
    for (const auto& bc : kButtonColours) {
        Canvas c(128, 128, 128);
        Field disc = Sdf::Circle({64, 59}, 53);
        RaisedButton(c, disc, bc.base, 6, 112, 7);
        out.push_back({std::string("button_round_") + bc.name, c.ToImage(), {}});
    }
    return out;
}

imageio::Image UiArt::ShadowBlob() {
    Canvas c(128, 64, 128);
    // A constant distance of -1 counts every point as inside, so the colour function alone shapes
    // the blob. Its radii of 60 and 28 stay short of the canvas edge, where alpha is already 0.
    c.Fill([](P2) { return -1.0f; }, [](P2 p, float) {
        const float dx = (p.x - 64) / 60, dy = (p.y - 32) / 28;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float a = Clamp01(1 - r);
        return Rgba{0.02f, 0.02f, 0.08f, 0.6f * a * a * (3 - 2 * a)};
    });
    return c.ToImage();
}

imageio::Image UiArt::Glow() {
    Canvas c(128, 128, 128);
    c.Fill([](P2) { return -1.0f; }, [](P2 p, float) {
        const float r = Length(p - P2{64, 64}) / 63;
        const float a = Clamp01(1 - r);
        // Falls faster than a straight ramp: halfway out alpha is about 0.17.
        return Rgba{1, 1, 1, a * a * (0.35f + 0.65f * a)};
    });
    return c.ToImage();
}

imageio::Image UiArt::LightRays() {
    Canvas c(256, 256, 256);
    c.Fill([](P2) { return -1.0f; }, [](P2 p, float) {
        const P2 q = p - P2{128, 128};
        const float r = Length(q) / 127;
        const float ang = std::atan2(q.y, q.x);
        // Twelve soft rays fading out with the radius.
        const float ray = 0.5f + 0.5f * std::cos(ang * 12);
        // The whole number of rays makes the cosine meet itself where atan2 jumps from pi to -pi.
        // The thresholds narrow each ray and leave dark gaps between them.
        const float shaped = SmoothStep(0.35f, 0.95f, ray);
        // The second factor dims the middle, where the rays crowd together: about 0.35 at the
        // centre, full from r = 0.15.
        const float fade = Clamp01(1 - r) * SmoothStep(0.0f, 0.25f, r + 0.1f);
        return Rgba{1, 0.97f, 0.85f, 0.75f * shaped * fade};
    });
    return c.ToImage();
}

imageio::Image UiArt::Sparkle() {
    Canvas c(96, 96, 96);
    // A wide faint halo first, then the flare, then a small opaque core on top.
    c.FillSoft(Sdf::Circle({48, 48}, 10), Rgba{1, 1, 1, 0.5f}, 10);
    Field flare = Sdf::Star({48, 48}, 44, 6, 4, 0, 1);
    c.FillSoft(flare, Rgba{1, 1, 1, 0.95f}, 2.5f);
    c.FillSoft(Sdf::Circle({48, 48}, 5), Rgba{1, 1, 1, 1}, 3);
    return c.ToImage();
}

imageio::Image UiArt::Spinner() {
    Canvas c(96, 96, 96);
    for (int i = 0; i < 8; ++i) {
        // Starts at the top and, with y down, runs clockwise. From first to last, the dots shrink
        // from radius 7.5 to 4.7 and fade from alpha 1 to 0.3.
        const float a = static_cast<float>(i) / 8 * 2 * kPi - kPi / 2;
        const P2 p{48 + 32 * std::cos(a), 48 + 32 * std::sin(a)};
        c.Fill(Sdf::Circle(p, 7.5f - 0.4f * static_cast<float>(i)), Rgba{1, 1, 1, 1 - 0.1f * static_cast<float>(i)});
    }
    return c.ToImage();
}

}  // namespace artgen
