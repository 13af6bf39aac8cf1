#pragma once
#include <memory>
#include <optional>

#include "platform/admob/mobile_ads.h"

namespace ads {

class AdsInstanceAdmob;

// The interstitial slot of the AdMob adapter: its request, the load
// answer with its backoff, and the events of the ad it holds. The slot's
// fields stay the adapter's own; this keeps the steps that move them.
class AdmobInterstitialSlot {
public:
    explicit AdmobInterstitialSlot(AdsInstanceAdmob& owner) : owner_(owner) {}
    AdmobInterstitialSlot(const AdmobInterstitialSlot&) = delete;
    AdmobInterstitialSlot& operator=(const AdmobInterstitialSlot&) = delete;

    void Request();
    // The load answer, on the main thread.
    void HandleLoaded(std::shared_ptr<admob::IInterstitialAd> ad);
    void HandleLoadFailed(std::optional<admob::AdError> error);

private:
    using Info = std::optional<admob::ResponseInfo>;

    void Subscribe(const std::shared_ptr<admob::IInterstitialAd>& ad);

    AdsInstanceAdmob& owner_;
};

}  // namespace ads
