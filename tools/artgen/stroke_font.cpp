/*
 * Draws text as round-ended strokes, with no font file. Glyphs are polylines in a grid where
 * capitals run from y = 0 at the top to 100 at the baseline; they are built once and looked up by
 * Find. Place sets them side by side and scales them to the cap height, and Text turns that layout
 * into a distance field to fill. The layout does not record cap height or weight, so Place and
 * Text must be given the same values.
 */
#include "artgen/stroke_font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>

namespace artgen {

namespace {
using Strokes = std::vector<std::vector<P2>>;

std::vector<P2> A(float cx, float cy, float rx, float ry, float from, float to) {
    return Sdf::Arc({cx, cy}, {rx, ry}, from, to, 28);
}
// Puts the points of b after those of a in one stroke. Where the two do not meet, a straight line
// links them, which is how U gets its stems from single points.
std::vector<P2> Join(std::vector<P2> a, const std::vector<P2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::map<char, StrokeFont::Glyph> BuildGlyphs() {
    std::map<char, StrokeFont::Glyph> g;
    auto add = [&](char c, Strokes s) {
        float maxX = 0;
        for (auto& st : s)
            for (auto& p : st) maxX = std::max(maxX, p.x);
        g[c] = {std::move(s), maxX};
    };
    add('A', {{{0, 100}, {31, 0}, {62, 100}}, {{12, 64}, {50, 64}}});
    add('B', {{{0, 0}, {0, 100}},
              Join(Join({{0, 0}, {32, 0}}, A(32, 24, 24, 24, -90, 90)), {{0, 48}}),
              Join(Join({{0, 48}, {34, 48}}, A(34, 74, 26, 26, -90, 90)), {{0, 100}})});
    // Angles grow clockwise because y points down. Going from -45 to -315 runs over the top, down
    // the left side and along the bottom, leaving a 90 degree opening on the right.
    add('C', {A(32, 50, 32, 50, -45, -315)});
    add('D', {Join(Join({{0, 0}, {0, 100}, {18, 100}}, A(18, 50, 42, 50, 90, -90)), {{0, 0}})});
    add('E', {{{58, 0}, {0, 0}, {0, 100}, {58, 100}}, {{0, 50}, {44, 50}}});
    add('F', {{{58, 0}, {0, 0}, {0, 100}}, {{0, 50}, {44, 50}}});
    add('G', {Join(A(32, 50, 32, 50, -45, -360), {{64, 50}, {64, 100}}), {{64, 54}, {36, 54}}});
    add('H', {{{0, 0}, {0, 100}}, {{60, 0}, {60, 100}}, {{0, 50}, {60, 50}}});
    add('I', {{{0, 0}, {0, 100}}});
    add('J', {Join({{48, 0}}, A(24, 72, 24, 28, 0, 180))});
    add('K', {{{0, 0}, {0, 100}}, {{58, 0}, {0, 62}}, {{20, 42}, {60, 100}}});
    add('L', {{{0, 0}, {0, 100}, {56, 100}}});
    add('M', {{{0, 100}, {0, 0}, {36, 64}, {72, 0}, {72, 100}}});
    add('N', {{{0, 100}, {0, 0}, {60, 100}, {60, 0}}});
    add('O', {A(34, 50, 34, 50, 0, 360)});
    add('P', {{{0, 100}, {0, 0}}, Join(Join({{0, 0}, {32, 0}}, A(32, 27, 26, 27, -90, 90)), {{0, 54}})});
    add('Q', {A(34, 50, 34, 50, 0, 360), {{42, 70}, {70, 104}}});
    add('R', {{{0, 100}, {0, 0}}, Join(Join({{0, 0}, {32, 0}}, A(32, 27, 26, 27, -90, 90)), {{0, 54}}),
              {{28, 54}, {60, 100}}});
    // The upper arc ends at -270 degrees and the lower one starts at -90, both at (30, 52), so the
    // two bowls join without a step.
    add('S', {Join(A(30, 26, 28, 26, -25, -270), A(30, 76, 30, 24, -90, 155))});
    add('T', {{{0, 0}, {64, 0}}, {{32, 0}, {32, 100}}});
    add('U', {Join(Join({{0, 0}}, A(30, 68, 30, 32, 180, 0)), {{60, 0}})});
    add('V', {{{0, 0}, {32, 100}, {64, 0}}});
    add('W', {{{0, 0}, {20, 100}, {43, 24}, {66, 100}, {86, 0}}});
    add('X', {{{0, 0}, {60, 100}}, {{60, 0}, {0, 100}}});
    add('Y', {{{0, 0}, {32, 52}, {64, 0}}, {{32, 52}, {32, 100}}});
    add('Z', {{{0, 0}, {60, 0}, {0, 100}, {60, 100}}});
    add('0', {A(29, 50, 29, 50, 0, 360)});
    add('1', {{{6, 20}, {30, 0}, {30, 100}}});
    add('2', {Join(A(30, 30, 29, 30, -170, 25), {{0, 100}, {60, 100}})});
    add('3', {Join(A(28, 26, 27, 26, -165, 90), A(28, 75, 30, 25, -90, 165))});
    add('4', {{{46, 100}, {46, 0}, {0, 68}, {62, 68}}});
    add('5', {Join({{56, 0}, {6, 0}, {2, 44}}, A(29, 67, 30, 33, -125, 148))});
    add('6', {A(30, 68, 30, 32, 0, 360), A(36, 62, 36, 62, -62, -180)});
    add('7', {{{0, 0}, {60, 0}, {18, 100}}});
    add('8', {A(30, 25, 25, 25, 0, 360), A(30, 74, 30, 26, 0, 360)});
    add('9', {A(30, 32, 30, 32, 0, 360), A(24, 38, 36, 62, 0, 118)});
    // The second stroke is a single point, which Text draws as a round dot as wide as the pen.
    add('!', {{{0, 0}, {0, 64}}, {{0, 96}}});
    add('-', {{{0, 56}, {40, 56}}});
    add('_', {{{0, 100}, {60, 100}}});
    add('.', {{{0, 96}}});
    add(' ', {});
    // With no strokes the measured width is 0, so the space gets its advance by hand. This must
    // come after add, which would overwrite it.
    g[' '].width = 24;
    return g;
}

const std::map<char, StrokeFont::Glyph>& Glyphs() {
    // Built on first use and never changed afterwards, so the pointers that Find returns stay
    // valid.
    static const auto glyphs = BuildGlyphs();
    return glyphs;
}
}  // namespace

const StrokeFont::Glyph* StrokeFont::Find(char c) {
    // Lower-case letters share the capitals' glyphs. The cast to unsigned char is needed because
    // toupper is undefined for negative values other than EOF.
    auto it = Glyphs().find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return it == Glyphs().end() ? nullptr : &it->second;
}

StrokeFont::Layout StrokeFont::Place(const std::string& text, float capHeight, float weight, float tracking) {
    Layout out;
    const float k = capHeight / 100.0f;
    const float half = weight / 2;
    float pen = half;  // glyph units; the first stroke's left edge lands at 0
    bool first = true;
    for (char c : text) {
        const Glyph* g = Find(c);
        // Characters without a glyph take up the room of a space, so the space must stay in the
        // table or g would be null here.
        if (!g) g = Find(' ');
        // Half the weight is covered by ink on either side of the gap, so tracking is the clear
        // distance between the stroke edges.
        if (!first) pen += weight + tracking;
        first = false;
        for (const auto& st : g->strokes) {
            std::vector<P2> placed;
            for (const auto& p : st) placed.push_back({(pen + p.x) * k, (p.y + half) * k});
            out.strokes.push_back(std::move(placed));
        }
        pen += g->width;
    }
    out.width = (pen + half) * k;
    out.height = (100 + weight) * k;
    return out;
}

Field StrokeFont::Text(const Layout& layout, P2 origin, float capHeight, float weight) {
    struct Part {
        std::vector<P2> pts;
        P2 lo, hi;  // bounding box of the centre line
    };
    std::vector<Part> parts;
    for (const auto& st : layout.strokes) {
        Part part;
        part.lo = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        part.hi = {-part.lo.x, -part.lo.y};
        for (const auto& p : st) {
            const P2 q = p + origin;
            part.pts.push_back(q);
            part.lo = {std::min(part.lo.x, q.x), std::min(part.lo.y, q.y)};
            part.hi = {std::max(part.hi.x, q.x), std::max(part.hi.y, q.y)};
        }
        parts.push_back(std::move(part));
    }
    // The weight is in glyph units and needs the scale Place used: weight 16 at cap height 24
    // gives 1.92.
    const float hw = weight / 2 * capHeight / 100.0f;
    // One field over all strokes; a stroke whose box is farther than the
    // nearest stroke found so far is skipped, which keeps long words cheap.
    return [parts = std::move(parts), hw](P2 p) {
        float best = std::numeric_limits<float>::max();
        for (const auto& part : parts) {
            const float dx = std::max({part.lo.x - p.x, 0.0f, p.x - part.hi.x});
            const float dy = std::max({part.lo.y - p.y, 0.0f, p.y - part.hi.y});
            // No point of a stroke is nearer than its box, so skipping cannot change the minimum.
            // On the first pass best * best overflows to infinity, and the first stroke is
            // therefore measured.
            if (dx * dx + dy * dy >= best * best) continue;
            // A dot has no segments, so the loop below would pass over it without measuring
            // anything.
            if (part.pts.size() == 1) {
                best = std::min(best, Length(p - part.pts[0]));
                continue;
            }
            for (size_t i = 1; i < part.pts.size(); ++i) {
                const P2 a = part.pts[i - 1], ba = part.pts[i] - a, pa = p - a;
                const float len2 = Dot(ba, ba);
                const float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0;
                best = std::min(best, Length(pa - ba * h));
            }
        }
        // With no strokes, as for a text of spaces, best is still the largest float, so every
        // point is outside and nothing is drawn.
        return best - hw;
    };
}

}  // namespace artgen
