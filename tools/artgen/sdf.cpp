/*
 * Builds shapes as functions that give a point's signed distance to the edge, and combines them by
 * wrapping one function in another. Each field captures its points, sizes and inner fields by
 * value, so it can outlive the call that made it, and distances are computed only when it is
 * sampled. Star works out its corners and hands them to Polygon.
 */
#include "artgen/sdf.h"

#include <cmath>
#include <limits>

namespace artgen {

namespace {
// Projects p onto the line and clamps to the ends: for (0, 0) to (10, 0), the point (13, 4) clamps
// to the far end and gives 5. A segment of no length counts as the point a.
float SegmentDistance(P2 p, P2 a, P2 b) {
    P2 pa = p - a, ba = b - a;
    float len2 = Dot(ba, ba);
    float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0;
    return Length(pa - ba * h);
}

// Keeps the smallest squared edge distance and flips the sign at each edge that a horizontal ray
// from p crosses, so an odd count means inside. The y test is half-open, which stops a corner
// shared by two edges from counting twice where the outline passes through it. v must hold at
// least one point.
float PolygonDistance(const std::vector<P2>& v, P2 p) {
    const size_t n = v.size();
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        P2 e = v[j] - v[i];
        P2 w = p - v[i];
        float len2 = Dot(e, e);
        P2 b = w - e * (len2 > 0 ? Clamp01(Dot(w, e) / len2) : 0);
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
}  // namespace

Field Sdf::Circle(P2 c, float r) {
    return [=](P2 p) { return Length(p - c) - r; };
}

Field Sdf::Ellipse(P2 c, P2 radii) {
    return [=](P2 p) {
        P2 q = p - c;
        P2 n{q.x / radii.x, q.y / radii.y};
        float k = Length(n);
        // First-order distance: (|q/r| - 1) scaled by the gradient length.
        P2 g{n.x / radii.x, n.y / radii.y};
        float gl = Length(g);
        // At the centre k and gl both reach zero and the quotient means nothing; the nearest edge
        // there lies along the shorter radius.
        if (k < 1e-6f) return -std::min(radii.x, radii.y);
        return (k - 1) * k / std::max(gl, 1e-6f);
    };
}

Field Sdf::Box(P2 c, P2 half, float radius) {
    return [=](P2 p) {
        // half already includes the rounding: with half.x 10 and radius 2, a point 13 to the right
        // on the axis has q.x = 5, and 5 - 2 = 3.
        P2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
        P2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Field Sdf::Segment(P2 a, P2 b, float halfWidth) {
    return [=](P2 p) { return SegmentDistance(p, a, b) - halfWidth; };
}

Field Sdf::Stroke(std::vector<P2> points, float halfWidth) {
    return [pts = std::move(points), halfWidth](P2 p) {
        float d = std::numeric_limits<float>::max();
        if (pts.size() == 1) return Length(p - pts[0]) - halfWidth;
        for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
        return d - halfWidth;
    };
}

Field Sdf::Polygon(std::vector<P2> points, float radius) {
    return [pts = std::move(points), radius](P2 p) { return PolygonDistance(pts, p) - radius; };
}

Field Sdf::Star(P2 c, float outer, float inner, int points, float rotation, float radius) {
    std::vector<P2> v;
    for (int i = 0; i < points * 2; ++i) {
        float ang = rotation + kPi * static_cast<float>(i) / static_cast<float>(points) - kPi / 2;
        // Pulled in by radius because Polygon grows the shape by it: outer 10 with radius 1 puts
        // the corner at 9, and the rounded tip reaches 10.
        float r = (i % 2 == 0 ? outer : inner) - radius;
        v.push_back({c.x + r * std::cos(ang), c.y + r * std::sin(ang)});
    }
    return Polygon(std::move(v), radius);
}

std::vector<P2> Sdf::Arc(P2 c, P2 radii, float fromDeg, float toDeg, int steps) {
    std::vector<P2> pts;
    for (int i = 0; i <= steps; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180;
        pts.push_back({c.x + radii.x * std::cos(a), c.y + radii.y * std::sin(a)});
    }
    return pts;
}

Field Sdf::Union(std::vector<Field> parts) {
    return [ps = std::move(parts)](P2 p) {
        float d = std::numeric_limits<float>::max();
        for (const auto& f : ps) d = std::min(d, f(p));
        return d;
    };
}

Field Sdf::SmoothUnion(Field a, Field b, float k) {
    return [=](P2 p) {
        float da = a(p), db = b(p);
        // Equal distances give h = 0.5 and a result k / 4 lower, which fills the seam; once they
        // differ by k or more this is the plain minimum. k must be above zero.
        float h = Clamp01(0.5f + 0.5f * (db - da) / k);
        return Lerp(db, da, h) - k * h * (1 - h);
    };
}

Field Sdf::Intersect(Field a, Field b) {
    return [=](P2 p) { return std::max(a(p), b(p)); };
}

Field Sdf::Subtract(Field a, Field cut) {
    return [=](P2 p) { return std::max(a(p), -cut(p)); };
}

Field Sdf::Offset(Field f, float by) {
    return [=](P2 p) { return f(p) - by; };
}

Field Sdf::Annulus(Field f, float halfWidth) {
    return [=](P2 p) { return std::fabs(f(p)) - halfWidth; };
}

Field Sdf::Translate(Field f, P2 by) {
    return [=](P2 p) { return f(p - by); };
}

Field Sdf::Transform(Field f, P2 centre, float scale, float rotation) {
    // Moves the sample point backwards, so f is a shape drawn around the origin. The final factor
    // restores the units: a unit circle at scale 2, sampled 4 from the centre, gives (4 / 2 - 1) *
    // 2 = 2.
    return [=](P2 p) { return f(Rotate(p - centre, -rotation) / scale) * scale; };
}

P2 Sdf::Normal(const Field& f, P2 p, float eps) {
    P2 g{f({p.x + eps, p.y}) - f({p.x - eps, p.y}), f({p.x, p.y + eps}) - f({p.x, p.y - eps})};
    return Normalize(g);
}

}  // namespace artgen
