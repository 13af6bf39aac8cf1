#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {

// Small 2-D vector and colour types for the drawing code. Pictures are
// designed in their own units (usually a 100 x 100 box) with y pointing down.
struct P2 {
    float x = 0, y = 0;
    P2() = default;
    constexpr P2(float x_, float y_) : x(x_), y(y_) {}
    P2 operator+(P2 o) const { return {x + o.x, y + o.y}; }
    P2 operator-(P2 o) const { return {x - o.x, y - o.y}; }
    P2 operator*(float s) const { return {x * s, y * s}; }
    P2 operator/(float s) const { return {x / s, y / s}; }
};
inline float Dot(P2 a, P2 b) { return a.x * b.x + a.y * b.y; }
inline float Cross(P2 a, P2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(P2 a) { return std::sqrt(Dot(a, a)); }
inline P2 Normalize(P2 a) {
    float l = Length(a);
    return l > 1e-9f ? a / l : P2{0, 0};
}
inline P2 Rotate(P2 p, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Straight (not premultiplied) RGBA, each channel 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
    Rgba() = default;
    constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    Rgba WithAlpha(float na) const { return {r, g, b, na}; }
};

inline float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Rgba Mix(Rgba a, Rgba b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// Colour from 0xRRGGBB.
constexpr Rgba Hex(unsigned rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}
// Multiplies the colour channels (light < 1 darkens, > 1 brightens).
inline Rgba Shade(Rgba c, float k) { return {Clamp01(c.r * k), Clamp01(c.g * k), Clamp01(c.b * k), c.a}; }
// Moves the colour towards white by t.
inline Rgba Tint(Rgba c, float t) { return Mix(c, Rgba{1, 1, 1, c.a}, t); }

constexpr float kPi = 3.14159265358979f;

}  // namespace artgen
