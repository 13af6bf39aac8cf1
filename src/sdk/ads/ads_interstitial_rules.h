#pragma once

namespace ads {

class AdsInstance;
class AdsManager;

// The manager's interstitial rules: the nine checks in their order, the
// time gap by level, and the first ready adapter. Each refusal is one fixed
// log line. It reads the manager's clock and adapter lists.
class AdsInterstitialRules {
public:
    explicit AdsInterstitialRules(AdsManager& manager) : manager_(manager) {}
    AdsInterstitialRules(const AdsInterstitialRules&) = delete;
    AdsInterstitialRules& operator=(const AdsInterstitialRules&) = delete;

    // True with `chosen` set when a show may start now; the first rule that
    // fails is logged.
    bool Apply(bool isOnFocus, int level, bool conditionLevel, AdsInstance*& chosen);
    bool TimeGapPassed(int level) const;
    AdsInstance* ReadyAdapter(bool isOnFocus) const;

private:
    AdsManager& manager_;
};

}  // namespace ads
