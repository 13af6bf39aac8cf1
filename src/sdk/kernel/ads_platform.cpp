#include "sdk/kernel/ads_platform.h"

std::string AdsPlatformName(AdsPlatform platform) {
    switch (platform) {
        case AdsPlatform::applovinmax: return "applovinmax";
        case AdsPlatform::googleadmob: return "googleadmob";
        case AdsPlatform::ironsource: return "ironsource";
    }
    return {};
}
