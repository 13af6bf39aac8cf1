/*
 * Turns an ad format into its wire name by using the enum number as an array index.
 */
#include "sdk/kernel/ad_type_log.h"

namespace kernel {

std::string AdTypeLogName(AdTypeLog type) {
    // The order must follow the enum: rewarded_video is 5 and finds the sixth entry.
    static const char* const kNames[] = {
        "undefined", "banner", "interstitial", "native", "video", "rewarded_video", "rewarded",
        "mraid", "mrec", "offer_wall", "playable", "more_apps", "video_interstitial", "medium",
        "custom", "banner_interstitial", "app_open", "other", "native_banner",
    };
    const int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0]))) return {};
    return kNames[i];
}

}  // namespace kernel
