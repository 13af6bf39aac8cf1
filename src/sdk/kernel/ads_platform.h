#pragma once
#include <string>

namespace kernel {

// The ad network that served an ad, as revenue reporting names it.
enum class AdsPlatform { applovinmax = 0, googleadmob = 1, ironsource = 2 };

// "applovinmax", "googleadmob", "ironsource"; "" for a value outside the list.
std::string AdsPlatformName(AdsPlatform platform);

}  // namespace kernel
