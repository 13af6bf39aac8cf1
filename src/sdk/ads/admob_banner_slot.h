#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/admob/mobile_ads.h"
#include "sdk/ads/ads_instance.h"
#include "sdk/kernel/ad_type_log.h"

namespace ads {

class AdsInstanceAdmob;

// One banner view of the AdMob adapter, the bottom banner or the native
// banner: its request, the load answer with its backoff, the events of the
// view it holds, and hiding and showing it. The slot's fields stay the
// adapter's own; this keeps the steps that move them.
class AdmobBannerSlot {
public:
    enum class Kind { Banner, Native };

    AdmobBannerSlot(AdsInstanceAdmob& owner, Kind kind);
    AdmobBannerSlot(const AdmobBannerSlot&) = delete;
    AdmobBannerSlot& operator=(const AdmobBannerSlot&) = delete;

    void Request();
    void Hide();
    void Show();
    // Destroys and drops the view.
    void DestroyView();

private:
    using Info = std::optional<admob::ResponseInfo>;

    // The load answer, on the main thread (no error: the request was not
    // sent for want of a connection).
    void HandleLoaded(Info info);
    void HandleLoadFailed(std::optional<admob::AdError> error);
    void Subscribe(const std::shared_ptr<admob::IBannerView>& view);
    void HandleClosed(const Info& info);
    bool Native() const { return kind_ == Kind::Native; }
    // The current ad unit id and the analytics format of this view.
    std::string Id() const;
    kernel::AdTypeLog Type() const;

    AdsInstanceAdmob& owner_;
    const Kind kind_;
    AdsInstance::AdsState& state_;
    std::shared_ptr<admob::IBannerView>& view_;
    int& retryAttempt_;
};

}  // namespace ads
