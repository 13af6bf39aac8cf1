#pragma once
#include <memory>
#include <optional>

#include "platform/admob/mobile_ads.h"

namespace ads {

class AdsInstanceAdmob;

// The rewarded-video slot of the AdMob adapter: its request, the load
// answer with its backoff, the show with its reward, and the events of the
// ad it holds. The slot's fields stay the adapter's own; this keeps the
// steps that move them.
class AdmobRewardedSlot {
public:
    explicit AdmobRewardedSlot(AdsInstanceAdmob& owner) : owner_(owner) {}
    AdmobRewardedSlot(const AdmobRewardedSlot&) = delete;
    AdmobRewardedSlot& operator=(const AdmobRewardedSlot&) = delete;

    void Request();
    void Show();
    // The load answer, on the main thread.
    void HandleLoaded(std::shared_ptr<admob::IRewardedAd> ad);
    void HandleLoadFailed(std::optional<admob::AdError> error);

private:
    using Info = std::optional<admob::ResponseInfo>;

    void Subscribe(const std::shared_ptr<admob::IRewardedAd>& ad);

    AdsInstanceAdmob& owner_;
};

}  // namespace ads
