#pragma once
#include <vector>

#include "promo/ads_item_type2.h"

namespace MoreApp {

// The two house-ad lists: candidates for the big slot and the small slots.
class Smart_more_app {
public:
    std::vector<AdsItemType2> list_big_ad;
    std::vector<AdsItemType2> list_small_ad;
};

}  // namespace MoreApp
