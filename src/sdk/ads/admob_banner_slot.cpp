/*
 * Drives either the bottom banner or the native banner, a medium rectangle, through one set of
 * steps chosen by kind. Request checks the conditions, builds a view, subscribes to it and loads
 * it; the answer moves the state to Loaded or Failed, Hide and Show switch between Loaded and
 * Hidden, and closing destroys the view and schedules a new request. State, view and retry count
 * are references to the adapter's fields, so the adapter sees each change at once. View events are
 * passed to the main thread before they change anything.
 */
#include "sdk/ads/admob_banner_slot.h"

#include <string>

#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_instance_admob.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/kernel/ui_debug_log.h"

namespace ads {

namespace {
std::string Seconds(float s) { return std::to_string(static_cast<int>(s)); }
}  // namespace

// The references are bound once, here, so the adapter's fields must exist before the slot is built
// and must outlive it.
AdmobBannerSlot::AdmobBannerSlot(AdsInstanceAdmob& owner, Kind kind)
    : owner_(owner),
      kind_(kind),
      state_(kind == Kind::Native ? owner._nativeBannerState : owner._bannerState),
      view_(kind == Kind::Native ? owner._nativeBannerView : owner._bannerView),
      retryAttempt_(kind == Kind::Native ? owner._retryNativeBannerAttempt : owner._retryBannerAttempt) {}

std::string AdmobBannerSlot::Id() const { return Native() ? owner_.NativeBannerId() : owner_.BannerId(); }

kernel::AdTypeLog AdmobBannerSlot::Type() const {
    return Native() ? kernel::AdTypeLog::native_banner : kernel::AdTypeLog::banner;
}

// Once view_ is null, a load answer still under way from the old view no longer matches it and is
// dropped.
void AdmobBannerSlot::DestroyView() {
    if (view_) view_->Destroy();
    view_.reset();
}

// ---- Request: checks in a fixed order, then the request and its report ----

void AdmobBannerSlot::Request() {
    const std::string name = Native() ? "NativeBanner" : "Banner";
    const std::string id = Id();
    if (id.empty()) {
        // A missing id ends differently by kind, NotStart for native and Failed for the bottom
        // banner; neither schedules a retry from here.
        state_ = Native() ? AdsInstance::AdsState::NotStart : AdsInstance::AdsState::Failed;
        kernel::UIDebugLog::Log("Request" + name + " Fail " + name + "Id null", kernel::LogType::Ads);
        return;
    }
    // An extra switch that only the native banner has; when it is off, the state is left as it
    // was.
    if (Native() && !owner_.LoadNative()) return;
    if (!AdsAnalytics::IsInternetConnection()) {
        owner_.Detail("AdsInstanceAdmob: Request" + name + " failed no Internet", true);
        // Being offline counts as a failed load, so a retry is scheduled. With no error object the
        // failure event is not sent to analytics. The refusals further down just return, with no
        // retry.
        HandleLoadFailed(std::nullopt);
        return;
    }
    if (AdsManager::NoAds()) {
        kernel::UIDebugLog::Log("Banner not show NoAds", kernel::LogType::Ads);
        return;
    }
    if (AdsManager::NotShowBanner) {
        kernel::UIDebugLog::Log(Native() ? "NativeBanner not showNotShowBanner" : "Banner not show NotShowBanner",
                                kernel::LogType::Ads);
        return;
    }
    if (!owner_.showBanner) {
        state_ = AdsInstance::AdsState::NotStart;
        return;
    }
    // A load under way is not started twice. A Loaded banner does not stop here: a new request
    // replaces its view.
    if (state_ == AdsInstance::AdsState::Requesting || !owner_._initialized) return;

    owner_.Detail("AdsInstanceAdmob: Request" + name + AdsInstance::GetLast(id, 6));
    // The old view goes first, so that two views do not share the bottom position.
    DestroyView();
    admob::IMobileAds& sdk = owner_.Sdk();
    // Measured anew for each request from the current full width; the native banner has a fixed
    // size and leaves this field alone.
    if (!Native()) owner_._adaptiveSize = sdk.AnchoredAdaptiveBannerAdSize(sdk.FullWidthDp());
    view_ = sdk.CreateBannerView(id, Native() ? admob::AdSize::MediumRectangle() : owner_._adaptiveSize,
                                 admob::AdPosition::Bottom);
    if (!view_) {
        // A view that could not be created takes the ordinary failure path with a locally made
        // error, so it gets the same backoff and analytics event as a refusal by the SDK.
        HandleLoadFailed(admob::AdError{0, "local", "The banner view could not be created.", ""});
        return;
    }
    // view_ must already be assigned, since the handlers compare against it, and they must be
    // attached before LoadAd so that a quick answer is not missed.
    Subscribe(view_);
    view_->LoadAd(admob::AdRequest{});
    state_ = AdsInstance::AdsState::Requesting;
    owner_.LogAdmob("admob_ad_request", 3, {}, Type());
}

// ---- Load answers ----

void AdmobBannerSlot::HandleLoaded(Info info) {
    // Set before the native branch asks for hiding, because Hide acts on the view only in the
    // Loaded state.
    state_ = AdsInstance::AdsState::Loaded;
    if (Native()) {
        kernel::UIDebugLog::Log("on NativeBanner Load:" + AdsInstance::GetLast(owner_.NativeBannerId(), 6),
                                kernel::LogType::Service);
        owner_.nativeBannerAdapter = info ? info->mediationAdapterClassName : std::string();
        // It waits hidden until the manager switches to it.
        owner_.HideNativeBanner();
        owner_.LogAdmob("admob_ad_load_success", 4,
                        {AdsInstanceAdmob::Source(info), AdsInstanceAdmob::ResponseId(info)},
                        kernel::AdTypeLog::native_banner);
        return;
    }
    const std::string id = owner_.BannerId();
    // Repeated loads of the same unit are logged once; the line returns when the id changes.
    if (id != owner_._lastBanner) {
        owner_._lastBanner = id;
        kernel::UIDebugLog::Log("HandleBannerAdLoaded=" + AdsInstance::GetLast(id, 6), kernel::LogType::Ads);
    }
    // The manager hears of the banner even when there is no response info; the height, the adapter
    // name and the success event need it.
    if (owner_.OnBannerShow) owner_.OnBannerShow->Invoke(true);
    if (info) {
        if (view_) AdsManager::BannerHeight = view_->GetHeightInPixels();
        owner_.bannerAdapter = info->mediationAdapterClassName;
        owner_.LogAdmob("admob_ad_load_success", 4,
                        {AdsInstanceAdmob::Source(info), AdsInstanceAdmob::ResponseId(info)},
                        kernel::AdTypeLog::banner);
    }
}

void AdmobBannerSlot::HandleLoadFailed(std::optional<admob::AdError> error) {
    const std::string name = Native() ? "NativeBanner" : "Banner";
    state_ = AdsInstance::AdsState::Failed;
    if (!Native()) {
        AdsInstanceAdmob* owner = &owner_;
        // The manager is told 0.1 s later rather than from inside the failure handling; only the
        // bottom banner does this.
        owner_.After(0.1f, [owner] {
            if (owner->OnBannerShow) owner->OnBannerShow->Invoke(false);
        });
    }
    // Counted before the delay is computed, so the delay already includes this failure: with 2 on
    // the counter, RetryDelay is given 3.
    ++retryAttempt_;
    const float delay = AdsInstanceAdmob::RetryDelay(retryAttempt_, 7);
    // A failed view is not loaded again; the scheduled request builds a new one.
    DestroyView();
    owner_.Schedule(Native() ? AdsInstanceAdmob::Slot::Native : AdsInstanceAdmob::Slot::Banner, delay);
    owner_.Detail("Handle" + name + "AdFailedToLoad (" +
                  AdsInstance::GetLast(Id(), 6) +
                  ")  event received with message: " + (error ? error->message : std::string("adError=null")));
    owner_.Detail("Reload " + name + " in " + Seconds(delay) + " seconds");
    if (error) owner_.LogAdmob("admob_ad_load_fail", 5, {kernel::LogParameter("error_code", error->code)}, Type());
}

// ---- Hiding and showing; only the bottom banner tells the manager ----

void AdmobBannerSlot::Hide() {
    if (!Native() && owner_.OnBannerShow) owner_.OnBannerShow->Invoke(false);
    // Hidden can be entered from Loaded alone, so Hidden always means that a finished ad is
    // waiting, and Show can bring it back without a new load.
    if (state_ == AdsInstance::AdsState::Loaded) {
        if (view_) view_->Hide();
        state_ = AdsInstance::AdsState::Hidden;
    }
}

void AdmobBannerSlot::Show() {
    // The reverse of Hide: the view returns with the ad it already holds, and no request is sent.
    if (state_ == AdsInstance::AdsState::Hidden) {
        if (!Native() && owner_.OnBannerShow) owner_.OnBannerShow->Invoke(true);
        if (view_) view_->Show();
        state_ = AdsInstance::AdsState::Loaded;
    } else if (!Native() && owner_.OnBannerShow) {
        owner_.OnBannerShow->Invoke(false);
    }
}

// ---- Events of the view; the SDK may call from its own thread ----

void AdmobBannerSlot::Subscribe(const std::shared_ptr<admob::IBannerView>& view) {
    std::weak_ptr<bool> alive = owner_.alive_;
    // Weak, because the view stores these handlers and a shared pointer in them would keep it
    // alive forever.
    std::weak_ptr<admob::IBannerView> weak = view;
    // Used for comparing addresses and never dereferenced, so it may outlast the view.
    const admob::IBannerView* raw = view.get();
    // Events of a view that has since been replaced are dropped.
    auto current = [this, raw] { return view_.get() == raw; };
    auto info = [weak]() -> Info {
        auto v = weak.lock();
        return v ? v->GetResponseInfo() : std::nullopt;
    };
    const AdsInstanceAdmob::Slot slot = Native() ? AdsInstanceAdmob::Slot::Native : AdsInstanceAdmob::Slot::Banner;
    AdsInstanceAdmob* owner = &owner_;

    view->OnBannerAdLoaded = [=, this] {
        if (!alive.lock()) return;
        // Read on arrival, before the switch to the main thread: by the time the queued call runs,
        // the view may be destroyed and its info gone.
        const Info i = info();
        AdsInstanceAdmob::OnMain(alive, [=, this] {
            // Tested when the queued call runs, not when the event arrives, as the view can be
            // replaced in between.
            if (current()) HandleLoaded(i);
        });
    };
    view->OnBannerAdLoadFailed = [=, this](const admob::AdError& error) {
        if (!alive.lock()) return;
        AdsInstanceAdmob::OnMain(alive, [=, this] {
            if (current()) HandleLoadFailed(error);
        });
    };
    view->OnAdFullScreenContentOpened = [=, this] {
        if (!alive.lock()) return;
        AdsInstanceAdmob::OnMain(alive, [this, owner] {
            // For the native banner an opening is only logged; the opened flag and the on-screen
            // marker belong to the bottom banner.
            if (Native()) {
                owner->Detail("HandleNativeBannerAdOpened event received");
                return;
            }
            AdsManager::BannerOpened = true;
            owner->_onScreen = "banner_landing";
            owner->After(0.1f, [owner] {
                if (owner->OnBannerShow) owner->OnBannerShow->Invoke(false);
            });
            owner->Detail("HandleBannerAdOpened event received");
        });
    };
    view->OnAdFullScreenContentClosed = [=, this] {
        if (!alive.lock()) return;
        const Info i = info();
        AdsInstanceAdmob::OnMain(alive, [=, this] { HandleClosed(i); });
    };
    view->OnAdClicked = [=] {
        if (!alive.lock()) return;
        AdsInstanceAdmob::OnMain(alive, [slot, owner] { owner->HandleClicked(slot); });
    };
    view->OnAdPaid = [=](const admob::AdValue& value) {
        if (!alive.lock()) return;
        const Info i = info();
        AdsInstanceAdmob::OnMain(alive, [=] { owner->HandlePaid(slot, value, i); });
    };
}

// Works from the info captured when the event arrived, so the close can still be reported with its
// source after the view is gone.
void AdmobBannerSlot::HandleClosed(const Info& info) {
    owner_.LogAdmob("admob_ad_close", 12, {AdsInstanceAdmob::ResponseId(info), AdsInstanceAdmob::Source(info)},
                    Type());
    // Cleared only if the marker is the banner's own, so the marker of another ad on screen is
    // left in place.
    if (owner_._onScreen == "banner_landing") owner_._onScreen.clear();
    if (Native()) {
        // NotStart rather than Requesting, so the request scheduled for 0.5 s later is not turned
        // away as already under way.
        state_ = AdsInstance::AdsState::NotStart;
        if (owner_.OnBannerShow) owner_.OnBannerShow->Invoke(false);
        DestroyView();
        owner_.Schedule(AdsInstanceAdmob::Slot::Native, 0.5f);
        owner_.Detail("HandleNativeBannerAdClosed event received");
        return;
    }
    owner_.DestroyBanner();
    owner_.Schedule(AdsInstanceAdmob::Slot::Banner, 0.5f);
    AdsInstanceAdmob* owner = &owner_;
    owner_.After(0.1f, [owner] {
        if (owner->OnBannerShow) owner->OnBannerShow->Invoke(false);
    });
    owner_.Detail("HandleBannerAdClosed event received");
    // The opened flag stays up for 5 seconds after the landing page closes; it is static, so the
    // delayed call needs nothing from this slot.
    owner_.After(5, [] { AdsManager::BannerOpened = false; });
}

}  // namespace ads
