#pragma once
#include "promo/smart_more_app.h"

namespace MoreApp {

// Everything the house-ad panel knows about the apps it can promote.
class AdsInfo {
public:
    Smart_more_app smart_more_app;
};

}  // namespace MoreApp
