#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math_types.h"

namespace effects {

// The block palette: sprite 0 brightened, 1 normal, then grey steps up to
// `preload`. Sprites are referred to by their names in the palette sheet.
class Brava_ColourCtr : public engine::Component {
public:
    static constexpr const char* kSheetName = "BlockAlias0";

    std::vector<std::string> preloadSprite;
    int preload = 10;
    std::string spriteTexs;
    int width = 120;
    int height = 120;
    engine::Color whiteAlpha{1, 1, 1, 0.5f};
    int space = 0;

    // Lists the sprites of a sheet; nullopt with `why` set when the sheet
    // cannot be read. By default the sheet's sprites are named "<sheet>_<index>".
    std::function<std::optional<std::vector<std::string>>(const std::string& sheet, int count, std::string& why)> loader;

    void Awake() override;
    void Load();
    const std::string& GetSpriteData(int index) const;
    const std::string& GetSpriteGray(float t) const;
    // Palette index of a sprite, -1 when it is not in the palette.
    int IndexOf(const std::string& sprite) const;
    // Index of the grey sprite for a grey level t in [0, 1].
    static int GrayIndex(float t, int preload);

    static std::vector<std::string> SheetSprites(const std::string& sheet, int count);
};

}  // namespace effects
