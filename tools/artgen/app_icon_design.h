#pragma once
#include "artgen/geometry.h"

namespace artgen {

// The app icon's drawing in its 100-unit box: a rounded violet tile with four
// glossy blocks. The pictures and the scalable version read the same numbers,
// so every size of the icon shows one design.
struct AppIconDesign {
    static constexpr float kUnits = 100;
    static constexpr P2 kTileCentre{50, 50};
    static constexpr P2 kTileHalf{48, 48};
    static constexpr float kTileRadius = 18;
    static constexpr Rgba kTileTop = Hex(0x5B3CE0);
    static constexpr Rgba kTileBottom = Hex(0x1E2A8A);
    static constexpr float kTileGradientFrom = 2, kTileGradientTo = 98;
    // A faint light over the upper part of the tile, strongest at the top.
    static constexpr float kSheenBottom = 40, kSheenSpan = 38, kSheenAlpha = 0.10f;

    static constexpr int kBlocks = 4;
    static constexpr Rgba kBlockColours[kBlocks] = {Hex(0xFF9A1F), Hex(0x2FA8FF), Hex(0x22C55E), Hex(0xFF3B5C)};
    static constexpr P2 kBlockCentres[kBlocks] = {{33, 33}, {67, 33}, {33, 67}, {67, 67}};
    static constexpr float kBlockHalf = 15, kBlockRadius = 5;
    static constexpr P2 kShadowOffset{0, 1.5f};
    static constexpr float kShadowSoft = 2, kShadowAlpha = 0.35f;
    static constexpr float kBevel = 4, kRim = 0.7f, kGlossInset = 4;
};

}  // namespace artgen
