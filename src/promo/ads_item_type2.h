#pragma once
#include <string>

#include "promo/ads_item_type1.h"

namespace MoreApp {

// A house ad: the app plus the texts shown with it and its catalogue.
class AdsItemType2 : public AdsItemType1 {
public:
    std::string title;
    std::string description;
    std::string catalogue;
    // May be shown even when another app of the same catalogue already is.
    bool overwrite = false;
};

}  // namespace MoreApp
