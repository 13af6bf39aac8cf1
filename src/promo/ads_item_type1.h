#pragma once
#include <string>

namespace MoreApp {

// One promoted app as the remote list describes it.
class AdsItemType1 {
public:
    std::string storeUrl;
    std::string imageUrl;
    // How many clicks make the app count as clicked.
    int numberClick = 1;

    virtual ~AdsItemType1() = default;
};

}  // namespace MoreApp
