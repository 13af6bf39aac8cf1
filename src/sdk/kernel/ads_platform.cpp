/*
 * Maps each platform to its reporting name with a switch, so the enum's numbers do not matter
 * here.
 */
#include "sdk/kernel/ads_platform.h"

namespace kernel {

std::string AdsPlatformName(AdsPlatform platform) {
    switch (platform) {
        case AdsPlatform::applovinmax: return "applovinmax";
        case AdsPlatform::googleadmob: return "googleadmob";
        case AdsPlatform::ironsource: return "ironsource";
    }
    return {};
}

}  // namespace kernel
