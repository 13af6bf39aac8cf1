/*
 * Fills a list of palette sprite names, from the loader when one is set and otherwise by numbering
 * the sheet name, then answers lookups by index, name or grey level. Awake runs Load; the lookups
 * read whatever list is there.
 */
#include "effects/colour_ctr.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

namespace effects {

std::vector<std::string> Brava_ColourCtr::SheetSprites(const std::string& sheet, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(sheet + "_" + std::to_string(i));
    return out;
}

void Brava_ColourCtr::Awake() { Load(); }

void Brava_ColourCtr::Load() {
    if (!loader) {
        // One more than preload, because index 0 is the brightened sprite: a preload of 10 gives
        // indices 0 to 10.
        preloadSprite = SheetSprites(kSheetName, preload + 1);
        return;
    }
    // One retry, then the default names.
    std::string why;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (auto sprites = loader(kSheetName, preload + 1, why)) {
            preloadSprite = std::move(*sprites);
            return;
        }
    }
    engine::Log::Error("Brava_ColourCtr: palette sheet could not be loaded: " + why);
    preloadSprite = SheetSprites(kSheetName, preload + 1);
}

const std::string& Brava_ColourCtr::GetSpriteData(int index) const {
    // Static, so the reference returned for a bad index outlives the call.
    static const std::string kNone;
    if (index < 0 || index >= static_cast<int>(preloadSprite.size())) return kNone;
    return preloadSprite[static_cast<size_t>(index)];
}

int Brava_ColourCtr::IndexOf(const std::string& sprite) const {
    const auto it = std::find(preloadSprite.begin(), preloadSprite.end(), sprite);
    return it == preloadSprite.end() ? -1 : static_cast<int>(it - preloadSprite.begin());
}

int Brava_ColourCtr::GrayIndex(float t, int preload) {
    // Nearest step, halves to the even step, never the brightened sprite 0.
    const int n = static_cast<int>(std::nearbyint(static_cast<float>(preload) * t));
    // With preload 10, t = 0.25 gives 2.5 and so 2, t = 0 is raised to 1, and t = 1 is cut from 10
    // to 9.
    return std::max(std::min(n, preload - 1), 1);
}

const std::string& Brava_ColourCtr::GetSpriteGray(float t) const { return GetSpriteData(GrayIndex(t, preload)); }

}  // namespace effects
