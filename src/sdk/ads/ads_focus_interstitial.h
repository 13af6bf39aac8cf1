#pragma once

namespace ads {

class AdsManager;

// The interstitial the manager shows by itself when the app regains focus:
// the away time, the checks before it (each refusal one fixed log line),
// and the show a moment later through the interstitial rules.
class AdsFocusInterstitial {
public:
    explicit AdsFocusInterstitial(AdsManager& manager) : manager_(manager) {}
    AdsFocusInterstitial(const AdsFocusInterstitial&) = delete;
    AdsFocusInterstitial& operator=(const AdsFocusInterstitial&) = delete;

    void OnPause(bool pauseStatus);
    void OnFocus(bool hasFocus);
    // The show attempt itself, and the clearing of the guards after it.
    void Show();

private:
    AdsManager& manager_;
};

}  // namespace ads
