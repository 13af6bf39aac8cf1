#pragma once
#include <functional>
#include <vector>

#include "artgen/geometry.h"

namespace artgen {

// A signed distance field in design units: negative inside, positive outside.
using Field = std::function<float(P2)>;

// Shape fields and the operations that combine them. Distances are exact for
// the primitives and good enough (never too large near the edge) for the
// combinations, which is all the anti-aliasing needs.
class Sdf {
public:
    static Field Circle(P2 c, float r);
    static Field Ellipse(P2 c, P2 radii);  // approximate, fine for soft shapes
    static Field Box(P2 c, P2 half, float radius = 0);
    static Field Segment(P2 a, P2 b, float halfWidth);
    // A polyline with round joins and caps.
    static Field Stroke(std::vector<P2> points, float halfWidth);
    // A closed polygon, optionally rounded by `radius` (grows the shape).
    static Field Polygon(std::vector<P2> points, float radius = 0);
    static Field Star(P2 c, float outer, float inner, int points, float rotation, float radius = 0);
    // Points of an elliptical arc, degrees, y down (90 = bottom).
    static std::vector<P2> Arc(P2 c, P2 radii, float fromDeg, float toDeg, int steps = 24);

    static Field Union(std::vector<Field> parts);
    static Field SmoothUnion(Field a, Field b, float k);
    static Field Intersect(Field a, Field b);
    static Field Subtract(Field a, Field cut);
    static Field Offset(Field f, float by);  // grows (by > 0) or shrinks the shape
    static Field Annulus(Field f, float halfWidth);  // the outline of a shape
    static Field Translate(Field f, P2 by);
    static Field Transform(Field f, P2 centre, float scale, float rotation);

    // Outward unit normal of the field at p (central differences).
    static P2 Normal(const Field& f, P2 p, float eps = 0.25f);
};

}  // namespace artgen
