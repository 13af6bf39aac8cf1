// fuzz-deps: bp_json src/promo/list_view_rules.cpp src/promo/house_ads_rules.cpp src/promo/remote_json_text.cpp
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "promo/list_view_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const unsigned seed = data[0];
    std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);
    // Seeding from the first input byte makes the draws repeat exactly when an input is replayed.
    unsigned state = seed;
    auto pick = [&state](int count) {
        // Unsigned arithmetic wraps, and the weak low eight bits are dropped. Seed 0 with count 5
        // gives state 12345, then 48, then pick 3. A count of zero would divide by zero.
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<unsigned>(count));
    };
    const auto plan = promo::PlanIconRow(json, pick);
    if (plan.icons.size() > promo::kMaxListIcons) __builtin_trap();
    std::set<std::string> types;
    for (const auto& icon : plan.icons) {
        if (!types.insert(icon.type_app).second) __builtin_trap();  // one icon per app type
    }
    if (!plan.changed && !plan.icons.empty()) __builtin_trap();
    return 0;
}
