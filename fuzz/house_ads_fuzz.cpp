// fuzz-deps: bp_json src/promo/house_ads_rules.cpp src/promo/remote_json_text.cpp
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "promo/house_ads_rules.h"

// Parses arbitrary bytes as a house-ad list over three existing entries, then passes the resulting
// list to slot planning and each of its ads to the offer and click functions. Traps guard the list
// size and the planned indices; the offer and click results are ignored.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view json(reinterpret_cast<const char*>(data), size);
    std::vector<MoreApp::AdsItemType2> list(3);
    list[0].storeUrl = "https://example.com/kept";
    const auto parse = promo::ParseHouseAds(list, json);
    if (list.size() > promo::kMaxHouseAds) __builtin_trap();
    if (!parse.replaced && list.size() != 3) __builtin_trap();  // an unread list is left alone
    // Whatever was read, planning the slots stays inside the lists.
    size_t calls = 0;
    // Deterministic, so a failing input replays alike: with a count of 3, successive calls give 0,
    // 1, 2, 0. A count of 0 would divide by zero.
    auto pick = [&calls](int count) { return static_cast<int>(calls++ % static_cast<size_t>(count)); };
    const auto plan = promo::PlanSlots(list, list, "", 4, pick);
    if (plan.big && *plan.big >= list.size()) __builtin_trap();
    for (size_t s : plan.small) {
        if (s >= list.size()) __builtin_trap();
    }
    for (const auto& ad : list) {
        (void)promo::IsOfferable(json, ad);
        (void)promo::ApplyClick(json, ad.storeUrl, 0, ad.numberClick);
    }
    return 0;
}
