#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/admob/mobile_ads.h"
#include "platform/json/json_value.h"

namespace admob {

// The five formats the simulated network serves.
enum class SimFormat { Banner = 0, NativeBanner = 1, Interstitial = 2, AppOpen = 3, Rewarded = 4 };
constexpr int kSimFormatCount = 5;
// "banner", "native_banner", "interstitial", "app_open", "rewarded".
const char* SimFormatName(SimFormat format);

// One scripted answer to a load: a fill, or an error code (the SDK's codes:
// 0 internal error, 1 invalid request, 2 network error, 3 no fill).
struct SimOutcome {
    bool fill = true;
    int errorCode = 3;
};

// How one format behaves.
struct SimFormatConfig {
    double loadDelaySeconds = 1.0;
    double fillRate = 1.0;              // used once the script is spent
    std::vector<SimOutcome> outcomes;   // answers of the first loads, in order
    int64_t valueMicros = 1000;         // paid per impression
    PrecisionType precision = PrecisionType::Estimated;
    double showFailRate = 0;            // chance that a show fails
};

// The simulated ad network's behaviour, from the services file's "admob"
// section:
//   {"init_delay": 0.5, "ad_duration": 5, "reward_after": 2, "reward": "earned",
//    "currency": "USD",
//    "adapter": "com.google.ads.mediation.admob.AdMobAdapter", "seed": 7,
//    "formats": {"interstitial": {"load_delay": 1, "fill_rate": 0.8,
//                 "outcomes": ["fill", 3, "no_fill"], "value_micros": 2500,
//                 "precision": "estimated", "show_fail_rate": 0}, ...}}
// Every member is optional.
struct SimAdConfig {
    double initDelaySeconds = 0.5;
    double adDurationSeconds = 5;    // a full-screen ad closes itself after this
    double rewardAfterSeconds = 2;   // a rewarded ad earns its reward once watched this long
    // "closed_early": the viewer closes every rewarded video halfway to its
    // reward, so none is earned ("earned", the default: watched to the end).
    bool rewardClosedEarly = false;
    std::string currency = "USD";
    std::string adapterClassName = "com.google.ads.mediation.admob.AdMobAdapter";
    uint64_t seed = 1;
    SimFormatConfig formats[kSimFormatCount];

    const SimFormatConfig& Of(SimFormat f) const { return formats[static_cast<int>(f)]; }
    SimFormatConfig& Of(SimFormat f) { return formats[static_cast<int>(f)]; }

    // The section read strictly: a wrong kind or a value out of range gives
    // nothing and `error` says which member. An unknown member is an error
    // too, unless `warn` is given: then it is reported there and skipped.
    static std::optional<SimAdConfig> FromJson(const json::JsonValue& section, std::string* error,
                                               const std::function<void(const std::string&)>& warn = nullptr);
};

}  // namespace admob
