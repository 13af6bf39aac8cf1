/*
 * Builds the vector app icon as SVG text and the relative paths under which the icon files belong.
 * The drawing's measurements come mainly from AppIconDesign, so a change there moves the vector
 * picture too. Svg writes the shared gradients, blur filter and clip shape first, then the tile
 * and its sheen, then one group of shapes per block. The block helpers refer to those shared
 * definitions by id, so their output only works inside the document that Svg assembles.
 */
#include "artgen/desktop_icons.h"

#include <cstdio>
#include <sstream>

#include "artgen/app_icon_design.h"
#include "artgen/style.h"

namespace artgen {

namespace {
constexpr const char* kIconName = "blockpuzzle";

// Rounds each channel to the nearest step, so 0.5 gives 128 and prints as 80. The clamp keeps a
// channel to two hex digits, which is what makes the eight-byte buffer enough: a hash, six digits
// and the terminator. Alpha is dropped, so callers write opacity as a separate attribute.
std::string HexText(Rgba c) {
    auto byte = [](float v) { return static_cast<unsigned>(Clamp01(v) * 255.0f + 0.5f); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// A rounded square as an SVG rect, `inset` units inside the block's edge.
std::string BlockRect(P2 centre, float inset, const std::string& rest) {
    using D = AppIconDesign;
    const float half = D::kBlockHalf - inset;
    // An inset larger than the corner radius gives square corners instead of a negative rx.
    const float radius = D::kBlockRadius > inset ? D::kBlockRadius - inset : 0;
    std::ostringstream o;
    o << "<rect x=\"" << centre.x - half << "\" y=\"" << centre.y - half << "\" width=\"" << 2 * half
      << "\" height=\"" << 2 * half << "\" rx=\"" << radius << "\" " << rest << "/>\n";
    return o.str();
}

// The raster blocks' look in vector form: the body's top-to-bottom shading,
// a bevel lit from the top left, a dark rim and the gloss band.
std::string Block(int i) {
    using D = AppIconDesign;
    // The index is not checked here, so i must stay within 0 to kBlocks - 1.
    const P2 c = D::kBlockCentres[i];
    const Rgba base = D::kBlockColours[i];
    // Ids are global in an SVG document, so the index keeps one block's gradient apart from the
    // next.
    const std::string id = "b" + std::to_string(i);
    std::ostringstream o;
    o << "<linearGradient id=\"" << id << "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
      << "<stop offset=\"0\" stop-color=\"" << HexText(Shade(base, 1.16f)) << "\"/>"
      << "<stop offset=\"1\" stop-color=\"" << HexText(Shade(base, 0.84f)) << "\"/></linearGradient>\n";
    // SVG paints in document order, so the shadow comes first and the body, bevel, rim and gloss
    // cover it in turn.
    const P2 shadow = c + D::kShadowOffset;
    o << BlockRect(shadow, 0, "fill=\"#05081a\" fill-opacity=\"" + std::to_string(D::kShadowAlpha) +
                                  "\" filter=\"url(#soft)\"");
    o << BlockRect(c, 0, "fill=\"url(#" + id + ")\"");
    // A stroke straddles its path, so insetting the path by half the stroke width puts the whole
    // band inside the block's edge. The rim below uses the same rule.
    o << BlockRect(c, D::kBevel / 2, "fill=\"none\" stroke=\"url(#bevel)\" stroke-width=\"" +
                                         std::to_string(D::kBevel) + "\"");
    o << BlockRect(c, D::kRim / 2, "fill=\"none\" stroke=\"" + HexText(Shade(base, 0.58f)) +
                                       "\" stroke-opacity=\"0.4\" stroke-width=\"" + std::to_string(D::kRim) + "\"");
    // The gloss band covers the upper part of the face, inset like the raster one.
    const float face = D::kBlockHalf - D::kGlossInset;
    // The band starts at the top of the face and ends a (1 - glossDepth) share of the block's
    // height above the face's bottom. With a half size of 15, an inset of 4 and a depth of 0.5,
    // face is 11 and the band is 22 - 15 = 7 units high.
    const float bandHeight = 2 * face - 2 * D::kBlockHalf * (1 - GlossStyle{}.glossDepth);
    std::ostringstream band;
    band << "<rect x=\"" << c.x - face << "\" y=\"" << c.y - face << "\" width=\"" << 2 * face << "\" height=\""
         << bandHeight << "\" rx=\"" << D::kBlockRadius - D::kGlossInset << "\" fill=\"url(#gloss)\"/>\n";
    o << band.str();
    return o.str();
}
}  // namespace

const std::vector<int>& DesktopIcons::Sizes() {
    // Built once on first use, so the returned reference stays valid for later callers.
    static const std::vector<int> sizes = {16, 32, 48, 64, 128, 256, 512};
    return sizes;
}

std::string DesktopIcons::PngPath(int size) {
    const std::string n = std::to_string(size);
    return "hicolor/" + n + "x" + n + "/apps/" + kIconName + ".png";
}

std::string DesktopIcons::SvgPath() { return std::string("hicolor/scalable/apps/") + kIconName + ".svg"; }

std::string DesktopIcons::Svg() {
    using D = AppIconDesign;
    const float x0 = D::kTileCentre.x - D::kTileHalf.x, y0 = D::kTileCentre.y - D::kTileHalf.y;
    std::ostringstream o;
    // The tile and sheen gradients use userSpaceOnUse, so their stops sit at design coordinates.
    // The bevel and gloss gradients use the default bounding-box units, which lets one definition
    // fit every block.
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 " << D::kUnits << " "
      << D::kUnits << "\">\n<title>Block Puzzle</title>\n<defs>\n"
      << "<linearGradient id=\"tile\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" << D::kTileGradientFrom
      << "\" x2=\"0\" y2=\"" << D::kTileGradientTo << "\"><stop offset=\"0\" stop-color=\"" << HexText(D::kTileTop)
      << "\"/><stop offset=\"1\" stop-color=\"" << HexText(D::kTileBottom) << "\"/></linearGradient>\n"
      << "<linearGradient id=\"sheen\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\""
      << D::kSheenBottom - D::kSheenSpan << "\" x2=\"0\" y2=\"" << D::kSheenBottom
      << "\"><stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"" << D::kSheenAlpha
      << "\"/><stop offset=\"1\" stop-color=\"#ffffff\" stop-opacity=\"0\"/></linearGradient>\n"
      << "<linearGradient id=\"bevel\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
      << "<stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"0.45\"/>"
      << "<stop offset=\"0.5\" stop-color=\"#ffffff\" stop-opacity=\"0\"/>"
      << "<stop offset=\"1\" stop-color=\"#000000\" stop-opacity=\"0.25\"/></linearGradient>\n"
      << "<linearGradient id=\"gloss\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
      << "<stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"0.3\"/>"
      << "<stop offset=\"1\" stop-color=\"#ffffff\" stop-opacity=\"0.05\"/></linearGradient>\n"
      << "<filter id=\"soft\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"140%\"><feGaussianBlur stdDeviation=\""
      << D::kShadowSoft / 2 << "\"/></filter>\n"
      << "<clipPath id=\"tileshape\"><rect x=\"" << x0 << "\" y=\"" << y0 << "\" width=\"" << 2 * D::kTileHalf.x
      << "\" height=\"" << 2 * D::kTileHalf.y << "\" rx=\"" << D::kTileRadius << "\"/></clipPath>\n</defs>\n"
      << "<rect x=\"" << x0 << "\" y=\"" << y0 << "\" width=\"" << 2 * D::kTileHalf.x << "\" height=\""
      << 2 * D::kTileHalf.y << "\" rx=\"" << D::kTileRadius << "\" fill=\"url(#tile)\"/>\n"
      << "<rect x=\"0\" y=\"0\" width=\"" << D::kUnits << "\" height=\"" << D::kSheenBottom
      << "\" fill=\"url(#sheen)\" clip-path=\"url(#tileshape)\"/>\n";
    // Blocks go last, over the tile and sheen, and use the ids defined above.
    for (int i = 0; i < D::kBlocks; ++i) o << Block(i);
    o << "</svg>\n";
    return o.str();
}

}  // namespace artgen
