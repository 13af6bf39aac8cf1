/*
 * Fits the portrait design into a window by pillarboxing wide windows and measuring the spare
 * height of tall ones.
 */
#include "platform/engine/screen_layout.h"

#include <cmath>

namespace engine {

ScreenLayout ScreenLayout::Fit(int width, int height) {
    const float w = static_cast<float>(width > 0 ? width : 1), h = static_cast<float>(height > 0 ? height : 1);
    const float designAspect = kDesignWidth / kDesignHeight;
    ScreenLayout l;
    if (w > h * designAspect) {
        // Pillarbox: whole pixels, so the picture does not shimmer at the seams.
        const float fw = std::round(h * designAspect);
        // At 1920 x 1080 the width 607.5 rounds to 608 and the left edge is 656.
        l.frame = {std::floor((w - fw) / 2), 0, fw, h};
    } else {
        l.frame = {0, 0, w, h};
        // 1080 x 2400 gives 2400 - 1920 = 480.
        l.extraHeight = h - w / designAspect;
        if (l.extraHeight < 0) l.extraHeight = 0;
    }
    const float band = std::round(l.frame.width * kBannerBandPerWidth);
    l.bannerBand = {l.frame.x, l.frame.y, l.frame.width, band};
    l.playArea = {l.frame.x, l.frame.y + band, l.frame.width, l.frame.height - band};
    return l;
}

}  // namespace engine
