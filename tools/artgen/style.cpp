#include "artgen/style.h"

#include <cmath>

namespace artgen {

void Style::Glossy(Canvas& c, const Field& shape, Rgba base, const GlossStyle& s) {
    // Body, bevel and rim in one pass.
    c.Fill(shape, [&](P2 p, float d) {
        const float depth = -d;
        const float v = Clamp01((p.y - s.top) / (s.bottom - s.top));
        Rgba col = Shade(base, 1 + s.gradient * (0.5f - v) * 2);
        if (depth < s.bevel) {
            const P2 n = Sdf::Normal(shape, p);
            const float lit = Dot(n, kLight);  // +1 on edges facing the light
            // Smooth bevel profile: strongest at the edge, gone at `bevel`.
            const float w = 1 - SmoothStep(0, s.bevel, depth);
            if (lit > 0)
                col = Tint(col, 0.55f * lit * w);
            else
                col = Shade(col, 1 + 0.42f * lit * w);
        }
        if (depth < s.rim) col = Mix(Shade(base, 0.58f), col, SmoothStep(0, s.rim, depth) * 0.6f);
        return col;
    });
    // Highlight band: the face cut by a copy of itself moved up, so its lower
    // edge follows the shape's own curve (a lens on a disc, a flat band on a
    // square), fading downwards and softly at its edges.
    const float h = s.bottom - s.top;
    const float bandBottom = s.top + h * s.glossDepth;
    Field face = Sdf::Offset(shape, -s.glossInset);
    Field band = Sdf::Intersect(face, Sdf::Translate(face, {0, -(1 - s.glossDepth) * h}));
    c.Fill(band, [=](P2 p, float d) {
        const float t = Clamp01((p.y - s.top) / (bandBottom - s.top));
        const float edge = SmoothStep(0, 2.5f, -d);
        return Rgba{1, 1, 1, (s.gloss * (1 - t) * (1 - t) + 0.05f) * edge};
    });
    if (s.specular) {
        // The specular spot sits near the top-left corner of the face.
        P2 centre{0, s.top + s.glossInset + h * 0.07f};
        Field probe = Sdf::Offset(shape, -s.glossInset);
        // Walk right from the left edge of the face at that height to find it.
        float x = -1000;
        for (float t = -500; t < 500; t += 0.5f) {
            if (probe({t, centre.y}) < 0) {
                x = t;
                break;
            }
        }
        if (x > -1000) {
            centre.x = x + h * 0.09f;
            c.FillSoft(Sdf::Ellipse(centre, {h * 0.075f, h * 0.045f}), Rgba{1, 1, 1, 0.85f}, h * 0.025f);
        }
    }
}

void Style::DropShadow(Canvas& c, const Field& shape, P2 offset, float soft, float alpha) {
    c.FillSoft(Sdf::Translate(shape, offset), Rgba{0.02f, 0.03f, 0.10f, alpha}, soft);
}

void Style::Inset(Canvas& c, const Field& shape, Rgba base, float depth) {
    c.Fill(shape, [&](P2 p, float d) {
        const float in = -d;
        Rgba col = base;
        const P2 n = Sdf::Normal(shape, p);
        const float lit = Dot(n, kLight);
        const float w = 1 - SmoothStep(0, depth, in);
        // The inside of a slot is shaded the other way round from a bump.
        if (lit > 0)
            col = Shade(col, 1 - 0.45f * lit * w), col.a = Clamp01(base.a + 0.25f * lit * w);
        else
            col = Tint(col, -0.22f * lit * w);
        return col;
    });
}

}  // namespace artgen
