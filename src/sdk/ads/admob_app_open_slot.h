#pragma once
#include <memory>
#include <optional>

#include "platform/admob/mobile_ads.h"

namespace ads {

class AdsInstanceAdmob;

// The app-open slot of the AdMob adapter: its request, the load answer
// with its backoff, the show and the events of the shown ad. The slot's
// fields stay the adapter's own; this keeps the steps that move them.
class AdmobAppOpenSlot {
public:
    explicit AdmobAppOpenSlot(AdsInstanceAdmob& owner) : owner_(owner) {}
    AdmobAppOpenSlot(const AdmobAppOpenSlot&) = delete;
    AdmobAppOpenSlot& operator=(const AdmobAppOpenSlot&) = delete;

    void Request();
    // False when no app-open ad is held or it is showing.
    bool Show();
    // The load answer, on the main thread.
    void HandleLoaded(std::shared_ptr<admob::IAppOpenAd> ad);
    void HandleLoadFailed(std::optional<admob::AdError> error);

private:
    using Info = std::optional<admob::ResponseInfo>;

    void Subscribe(const std::shared_ptr<admob::IAppOpenAd>& ad);

    AdsInstanceAdmob& owner_;
};

}  // namespace ads
