// Subscriptions of the AdMob adapter to its ads' events. The SDK may call
// from its own thread: there the adapter only reads the ad's response
// information and queues the rest to the main thread, where slots, counters,
// ads and flags change and analytics is posted.
#include "platform/engine/log.h"
#include "sdk/ads/ads_analytics.h"
#include "sdk/ads/ads_instance_admob.h"
#include "sdk/ads/ads_manager.h"

// Wires one banner view to the adapter, for both the plain and the native slot, with the native
// flag choosing the state and handlers used. Each callback first checks that the adapter is alive,
// reads response information where it needs it, then queues the work. Load results count only for
// the view the slot still holds. Closing a landing page destroys the view and schedules a new
// request half a second later, so the slot fills itself again.
void AdsInstanceAdmob::SubscribeBanner(const std::shared_ptr<admob::IBannerView>& view, bool native) {
    std::weak_ptr<bool> alive = alive_;
    // The callbacks are stored in the view itself, so capturing a shared pointer here would make
    // the view keep itself alive.
    std::weak_ptr<admob::IBannerView> weak = view;
    // Used only to compare identity and never dereferenced, so it may outlive the view.
    const admob::IBannerView* raw = view.get();
    // Events of a view that has since been replaced are dropped.
    auto current = [this, raw, native] { return (native ? _nativeBannerView : _bannerView).get() == raw; };
    auto info = [weak]() -> Info {
        auto v = weak.lock();
        return v ? v->GetResponseInfo() : std::nullopt;
    };
    const Slot slot = native ? Slot::Native : Slot::Banner;
    const AdTypeLog type = native ? AdTypeLog::native_banner : AdTypeLog::banner;

    view->OnBannerAdLoaded = [=, this] {
        if (!alive.lock()) return;
        // Read before queuing, since the view may be destroyed before the main thread gets to the
        // work.
        const Info i = info();
        OnMain(alive, [=, this] {
            if (!current()) return;
            if (native) HandleNativeLoaded(i);
            else HandleBannerLoaded(i);
        });
    };
    view->OnBannerAdLoadFailed = [=, this](const admob::AdError& error) {
        if (!alive.lock()) return;
        OnMain(alive, [=, this] {
            // Without this test, a late failure of a replaced view would be counted against the
            // request that followed it.
            if (!current()) return;
            if (native) HandleNativeLoadFailed(error);
            else HandleBannerLoadFailed(error);
        });
    };
    view->OnAdFullScreenContentOpened = [=, this] {
        if (!alive.lock()) return;
        OnMain(alive, [=, this] {
            if (native) {
                Detail("HandleNativeBannerAdOpened event received");
                return;
            }
            AdsManager::BannerOpened = true;
            _onScreen = "banner_landing";
            // The callback pointer is tested when the delay ends, not when it starts, because it
            // can change in between.
            After(0.1f, [this] {
                if (OnBannerShow) OnBannerShow->Invoke(false);
            });
            Detail("HandleBannerAdOpened event received");
        });
    };
    view->OnAdFullScreenContentClosed = [=, this] {
        if (!alive.lock()) return;
        const Info i = info();
        OnMain(alive, [=, this] {
            LogAdmob("admob_ad_close", 12, {ResponseId(i), Source(i)}, type);
            // Cleared only while it still names the banner landing page, so the entry of another
            // ad that has taken the screen survives.
            if (_onScreen == "banner_landing") _onScreen.clear();
            if (native) {
                _nativeBannerState = AdsState::NotStart;
                if (OnBannerShow) OnBannerShow->Invoke(false);
                DestroyNativeView();
                Schedule(Slot::Native, 0.5f);
                Detail("HandleNativeBannerAdClosed event received");
                return;
            }
            DestroyBanner();
            Schedule(Slot::Banner, 0.5f);
            After(0.1f, [this] {
                if (OnBannerShow) OnBannerShow->Invoke(false);
            });
            Detail("HandleBannerAdClosed event received");
            // The flag stays set for five seconds after the close, so code that reads it still
            // sees the banner as opened just after the user returns.
            After(5, [] { AdsManager::BannerOpened = false; });
        });
    };
    view->OnAdClicked = [=, this] {
        if (!alive.lock()) return;
        // Clicks and payments skip the current-view test, so they are still reported when the view
        // has been replaced meanwhile.
        OnMain(alive, [=, this] { HandleClicked(slot); });
    };
    view->OnAdPaid = [=, this](const admob::AdValue& value) {
        if (!alive.lock()) return;
        const Info i = info();
        OnMain(alive, [=, this] { HandlePaid(slot, value, i); });
    };
}

