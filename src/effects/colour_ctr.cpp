#include "effects/colour_ctr.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/engine/log.h"

namespace effects {

std::vector<std::string> Brava_ColourCtr::SheetSprites(const std::string& sheet, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(sheet + "_" + std::to_string(i));
    return out;
}

void Brava_ColourCtr::Awake() { Load(); }

void Brava_ColourCtr::Load() {
    auto attempt = [this] {
        preloadSprite = loader ? loader(kSheetName, preload + 1) : SheetSprites(kSheetName, preload + 1);
    };
    try {
        attempt();
    } catch (const std::exception&) {
        try {
            attempt();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Brava_ColourCtr: palette sheet could not be loaded: ") + e.what());
            preloadSprite = SheetSprites(kSheetName, preload + 1);
        }
    }
}

const std::string& Brava_ColourCtr::GetSpriteData(int index) const {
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
    return std::max(std::min(n, preload - 1), 1);
}

const std::string& Brava_ColourCtr::GetSpriteGray(float t) const { return GetSpriteData(GrayIndex(t, preload)); }

}  // namespace effects
