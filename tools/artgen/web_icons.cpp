#include "artgen/web_icons.h"

#include "artgen/canvas.h"

namespace artgen {

imageio::Image WebIcons::FullBleed(int size) {
    // The tile's own gradient under the whole square, then the icon shrunk
    // so its blocks' corners stay inside the crop-safe circle.
    Canvas c(size, size, 100);
    c.Fill(Sdf::Box({50, 50}, {60, 60}, 0), Paints::Vertical(Hex(0x5B3CE0), Hex(0x1E2A8A), 0, 100));
    const int inner = size * 4 / 5;
    c.Blit(IconArt::AppIcon(inner), (size - inner) / 2, (size - inner) / 2);
    return c.ToImage();
}

std::vector<IconArt::Named> WebIcons::All() {
    return {
        {"web_icon_192", IconArt::AppIcon(192)},
        {"web_icon_512", IconArt::AppIcon(512)},
        {"web_icon_maskable_512", FullBleed(512)},
        // iOS fills transparent corners with black: the full-bleed form.
        {"apple_touch_icon", FullBleed(180)},
    };
}

}  // namespace artgen
