/*
 * Simulates an ad network behind the mobile-ads interface, with no real ad traffic. Each request
 * decides its outcome at once and puts it in the shared core's pending list with a due time; the
 * overlay's per-frame pump then takes out whatever is due, runs the overlay work on the main
 * thread and hands the SDK callbacks to a worker thread in one batch. Full-screen ads and banners
 * point back to the core weakly, so calls on them after the network is gone do nothing. Nothing is
 * delivered until the engine is up and an overlay exists to pump.
 */
#include "platform/admob/sim_ad_network.h"

#include <algorithm>
#include <vector>

#include "platform/admob/callback_worker.h"
#include "platform/admob/sim_ad_overlay.h"
#include "platform/engine/engine.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/random.h"
#include "platform/engine/render.h"
#include "platform/engine/time.h"
#include "platform/net/network.h"

namespace admob {

namespace {

// Codes outside 0 to 3 can come from a configured outcome, so they get a generic text: 7 gives
// "Error 7.".
std::string ErrorMessage(int code) {
    switch (code) {
        case 0: return "Internal error.";
        case 1: return "Invalid request.";
        case 2: return "Network error.";
        case 3: return "No fill.";
        default: return "Error " + std::to_string(code) + ".";
    }
}

// Pixels per density-independent pixel: the game's frame is the phone screen.
float Density() { return engine::Screen::layout().frame.width / 360.0f; }

// The app leaves for the ad's screen and comes back, as the engine sees it on
// a phone. Queued, so the hooks run at the start of a frame and never inside
// a click handler.
void PostAppLeaves() {
    // Both hooks go in one posted job, so no other queued work can run between the pause and the
    // loss of focus.
    engine::MainThreadQueue::Post([] {
        engine::Engine::SendApplicationPause(true);
        engine::Engine::SendApplicationFocus(false);
    });
}
void PostAppReturns() {
    // The exact reverse of leaving: focus comes back first, then the pause ends.
    engine::MainThreadQueue::Post([] {
        engine::Engine::SendApplicationFocus(true);
        engine::Engine::SendApplicationPause(false);
    });
}

}  // namespace

// State shared by the network, its ads and its banners. The network holds the strong pointer; ads,
// banners and overlay hooks hold weak ones. That direction matters: pending deliveries own ads and
// banners through their captures, so a strong pointer back to the core would form a cycle and keep
// everything alive.
struct SimAdNetwork::Core : std::enable_shared_from_this<Core> {
    // One piece of future work. Either function may be empty; when both are set, onMain has
    // finished before onWorker is handed over, so the callback sees the state that onMain wrote.
    struct Delivery {
        double due = 0;
        uint64_t seq = 0;
        std::function<void()> onMain;    // overlay work, on the main thread
        std::function<void()> onWorker;  // the SDK callback, on the worker
    };

    SimAdConfig config;
    engine::Rng rng;
    RequestConfiguration requestConfiguration;
    // Next unread entry of each format's scripted outcomes. It moves only when an entry is used,
    // so it can lag behind the load count.
    size_t scriptPos[kSimFormatCount] = {};
    int loads[kSimFormatCount] = {};
    std::vector<Delivery> pending;
    uint64_t nextSeq = 1;
    uint64_t nextResponse = 1;
    int nextBannerId = 1;
    // Owned by the engine's object tree, not by the core. Null before first use, and again once
    // the overlay reports its destruction.
    SimAdOverlay* overlay = nullptr;
    bool initializing = false;
    std::unique_ptr<CallbackWorker> worker = std::make_unique<CallbackWorker>();

    // The seed is read from the member, not from the moved argument, so config must stay declared
    // before rng.
    explicit Core(SimAdConfig c) : config(std::move(c)), rng(config.seed) {}
    // The overlay can outlive the core, so its hooks are cleared here.
    ~Core() {
        if (overlay) {
            overlay->pump = nullptr;
            overlay->onDestroyed = nullptr;
        }
    }

    // Creates the overlay on first use and returns null while the engine is not initialized, so
    // callers must check. After an overlay has been destroyed the next call builds a new one. The
    // hooks come from weak_from_this(), which works only once a shared_ptr owns the core; that
    // rules out doing this in the constructor.
    SimAdOverlay* Overlay() {
        if (!overlay && engine::Engine::initialized()) {
            overlay = SimAdOverlay::Create();
            std::weak_ptr<Core> weak = weak_from_this();
            overlay->pump = [weak] {
                if (auto c = weak.lock()) c->Pump();
            };
            overlay->onDestroyed = [weak] {
                if (auto c = weak.lock()) {
                    c->overlay = nullptr;
                    c->pending.clear();  // the world they belonged to is gone
                }
            };
        }
        return overlay;
    }

    // Queues work for `delay` seconds from now. Even with a delay of 0 nothing runs inside this
    // call: the work waits for the next pump, so callers can finish changing their state first.
    // Overlay() is called for its side effect, because without an overlay nothing would pump the
    // list. If the engine is not up yet, the delivery stays queued until a later call creates one.
    void Schedule(double delay, std::function<void()> onMain, std::function<void()> onWorker) {
        Overlay();
        pending.push_back({engine::Time::realtimeSinceStartup() + delay, nextSeq++, std::move(onMain),
                           std::move(onWorker)});
    }

    // Moves the due deliveries out of the list before running them, because onMain may call
    // Schedule: a banner put on screen queues its impression. Running them while walking `pending`
    // would invalidate the iterator. Anything added meanwhile waits for the next pump.
    void Pump() {
        const double now = engine::Time::realtimeSinceStartup();
        std::vector<Delivery> due;
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->due <= now) {
                due.push_back(std::move(*it));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        if (due.empty()) return;
        // Order is by due time, then by order of scheduling. Callers rely on it: a reward and a
        // close event queued together with delay 0 reach the app in that order.
        std::stable_sort(due.begin(), due.end(), [](const Delivery& a, const Delivery& b) {
            return a.due < b.due || (a.due == b.due && a.seq < b.seq);
        });
        std::vector<std::function<void()>> batch;
        // All main-thread work of the batch runs before the first callback is handed over, so even
        // the earliest callback runs after the latest onMain.
        for (auto& d : due) {
            if (d.onMain) d.onMain();
            if (d.onWorker) batch.push_back(std::move(d.onWorker));
        }
        worker->RunBatch(std::move(batch));
    }

    // The answer to the next load of a format.
    SimOutcome NextOutcome(SimFormat f) {
        // Counts the load, then picks the answer: offline first, then the script, then the fill
        // rate. With outcomes {fill, 3} and the second of four loads made offline, the answers are
        // fill, error 2, error 3 and a random roll: being offline does not use up a script entry.
        const int i = static_cast<int>(f);
        ++loads[i];
        if (!net::Network::online()) return {false, 2};
        const SimFormatConfig& fc = config.Of(f);
        if (scriptPos[i] < fc.outcomes.size()) return fc.outcomes[scriptPos[i]++];
        // With a fill rate of 0.8 a roll of 0.5 fills and one of 0.9 gives no fill. The generator
        // is drawn from only here and for show failures, so a given seed repeats its results only
        // if loads and shows come in the same order.
        if (rng.Range(0.0f, 1.0f) < static_cast<float>(fc.fillRate)) return {true, 0};
        return {false, 3};
    }

    // Ids run "sim-1", "sim-2" and so on across all formats, and failed loads take one too.
    ResponseInfo NewResponse() {
        return {"sim-" + std::to_string(nextResponse++), config.adapterClassName};
    }

    AdValue ValueOf(SimFormat f) const {
        return {config.Of(f).valueMicros, config.Of(f).precision, config.currency};
    }

    // The test for a rate above 0 comes first so that no random number is drawn when failures are
    // off; otherwise each show would shift the fill results that follow from a seed.
    bool RollShowFailure(SimFormat f) {
        const double rate = config.Of(f).showFailRate;
        return rate > 0 && rng.Range(0.0f, 1.0f) < static_cast<float>(rate);
    }
};

namespace {

using Core = SimAdNetwork::Core;

// One full-screen ad of any of the three kinds.
template <class Interface>
class SimFullScreenAd : public Interface, public std::enable_shared_from_this<SimFullScreenAd<Interface>> {
public:
    SimFullScreenAd(std::weak_ptr<Core> core, SimFormat format, ResponseInfo info)
        : core_(std::move(core)), format_(format), info_(std::move(info)) {}

    // Looks only at the ad's own state. Show can still fail after this returns true, for instance
    // when another ad covers the screen or the failure roll hits.
    bool CanShowAd() const override { return !destroyed_ && !shown_; }
    // Blocks later shows only. An ad already on screen stays there and still reports its close.
    void Destroy() override { destroyed_ = true; }
    std::optional<ResponseInfo> GetResponseInfo() const override { return info_; }

    void Show() { ShowWith(nullptr); }
    void Show(std::function<void(const Reward&)> onReward) { ShowWith(std::move(onReward)); }

private:
    // Reports a failed show through the queue, so the handler never runs inside Show. The captured
    // `self` keeps the ad alive until then, even if the app drops its pointer.
    void Fail(const std::shared_ptr<Core>& core, int code, const std::string& message) {
        auto self = this->shared_from_this();
        AdError e{code, "com.google.android.gms.ads", message, "ResponseId: " + info_.responseId};
        core->Schedule(0, nullptr, [self, e] {
            if (self->events.OnAdFullScreenContentFailed) self->events.OnAdFullScreenContentFailed(e);
        });
    }

    // Shared path of both Show overloads; onReward is empty for the formats without a reward. The
    // checks run from the ad's own state to the screen's, and the failure roll comes last so that
    // it is drawn only for a show that could otherwise succeed. A failed attempt leaves shown_
    // false, so the ad can be tried again.
    void ShowWith(std::function<void(const Reward&)> onReward) {
        auto core = core_.lock();
        if (!core) return;
        if (destroyed_) return Fail(core, 4, "The ad has been destroyed.");
        if (shown_) return Fail(core, 1, "The ad has already been shown.");
        SimAdOverlay* overlay = core->Overlay();
        if (!overlay) return Fail(core, 0, "The app is not running.");
        if (overlay->fullScreenShowing()) return Fail(core, 3, "Another full-screen ad is already showing.");
        if (core->RollShowFailure(format_)) return Fail(core, 0, "Internal error.");
        shown_ = true;

        auto self = this->shared_from_this();
        std::weak_ptr<Core> weakCore = core_;
        // With a 5 second ad and a reward after 2, an early leaver closes at min(5, 1) = 1 second
        // and misses the reward; otherwise the ad runs its 5 seconds. The min keeps a long reward
        // time from stretching the ad beyond its normal length.
        const double rewardAfter = core->config.rewardAfterSeconds;
        // A viewer who gives up leaves halfway to the reward.
        const double onScreen = onReward && core->config.rewardClosedEarly
                                    ? std::min(core->config.adDurationSeconds, rewardAfter / 2)
                                    : core->config.adDurationSeconds;
        // The click handler lives in the overlay's button and holds the ad weakly; the close
        // handler below is the one that keeps the ad alive while it is on screen.
        std::weak_ptr<SimFullScreenAd> weakSelf = self;
        auto onClick = [weakCore, weakSelf] {
            auto c = weakCore.lock();
            auto ad = weakSelf.lock();
            if (!c || !ad) return;
            c->Schedule(0, nullptr, [ad] {
                if (ad->events.OnAdClicked) ad->events.OnAdClicked();
            });
        };
        overlay->ShowFullScreen(Title(), onScreen,
                                [self, weakCore, rewardAfter, onReward](double watched) {
                                    auto c = weakCore.lock();
                                    if (!c) return;
                                    // The small tolerance absorbs rounding, since `watched` is the
                                    // difference of two clock readings. With a reward after 2
                                    // seconds, closing by hand at 1.5 earns nothing and closing at
                                    // 2.5 earns it. The reward is queued before the close event
                                    // and so arrives first.
                                    if (onReward && watched + 1e-9 >= rewardAfter)
                                        c->Schedule(0, nullptr, [onReward] { onReward(Reward{"coins", 1}); });
                                    c->Schedule(0, nullptr, [self] {
                                        if (self->events.OnAdFullScreenContentClosed)
                                            self->events.OnAdFullScreenContentClosed();
                                    });
                                    PostAppReturns();
                                },
                                onClick);
        PostAppLeaves();
        const AdValue value = core->ValueOf(format_);
        // Opened and paid share one delivery, which fixes their order. It is queued before any
        // close can happen, so the closed event comes later.
        core->Schedule(0, nullptr, [self, value] {
            if (self->events.OnAdFullScreenContentOpened) self->events.OnAdFullScreenContentOpened();
            if (self->events.OnAdPaid) self->events.OnAdPaid(value);
        });
    }

    std::string Title() const {
        switch (format_) {
            case SimFormat::Interstitial: return "Interstitial";
            case SimFormat::Rewarded: return "Rewarded video";
            case SimFormat::AppOpen: return "App open";
            default: return "Ad";
        }
    }

    std::weak_ptr<Core> core_;
    SimFormat format_;
    ResponseInfo info_;
    bool destroyed_ = false;
    bool shown_ = false;
};

class SimBannerView : public IBannerView, public std::enable_shared_from_this<SimBannerView> {
public:
    SimBannerView(std::weak_ptr<Core> core, SimFormat format, std::string adUnitId, AdSize size, int id)
        : core_(std::move(core)), format_(format), adUnitId_(std::move(adUnitId)), size_(size), id_(id) {}

    // Decides the outcome now but applies it after the load delay. Each call raises generation_,
    // so a newer load cancels the older one: with two quick calls the first delivery carries 1,
    // finds 2 and is dropped without a callback. A failed load changes nothing on screen, so an
    // earlier banner stays up with its old response info.
    void LoadAd(const AdRequest&) override {
        auto core = core_.lock();
        if (!core || destroyed_) return;
        const SimOutcome outcome = core->NextOutcome(format_);
        const ResponseInfo info = core->NewResponse();
        const AdValue value = core->ValueOf(format_);
        auto self = shared_from_this();
        const uint64_t generation = ++generation_;
        core->Schedule(
            core->config.Of(format_).loadDelaySeconds,
            [self, outcome, info, generation, value] {
                if (self->destroyed_ || generation != self->generation_ || !outcome.fill) return;
                // These fields are set before the worker gets OnBannerAdLoaded, so a handler that
                // asks for the response info finds the new one. Clearing paid_ lets each filled
                // load earn its own impression.
                self->info_ = info;
                self->loaded_ = true;
                self->paid_ = false;
                self->value_ = value;
                self->PutOnScreen();
            },
            [self, outcome, generation] {
                if (self->destroyed_ || generation != self->generation_) return;
                if (outcome.fill) {
                    if (self->OnBannerAdLoaded) self->OnBannerAdLoaded();
                } else if (self->OnBannerAdLoadFailed) {
                    self->OnBannerAdLoadFailed(AdError{outcome.errorCode, "com.google.android.gms.ads",
                                                       ErrorMessage(outcome.errorCode), ""});
                }
            });
    }
    void Show() override {
        // Remembered even when no strip exists yet; PutOnScreen applies it once a load fills.
        hidden_ = false;
        if (auto core = core_.lock())
            if (core->overlay) core->overlay->SetBannerVisible(id_, true);
        PayOnce();
    }
    void Hide() override {
        hidden_ = true;
        if (auto core = core_.lock())
            if (core->overlay) core->overlay->SetBannerVisible(id_, false);
    }
    void Destroy() override {
        destroyed_ = true;
        if (auto core = core_.lock())
            if (core->overlay) core->overlay->RemoveBanner(id_);
    }
    // The size is in density-independent units: a height of 50 on a frame 1080 pixels wide has a
    // density of 3 and gives 150 pixels.
    float GetHeightInPixels() const override { return static_cast<float>(size_.height) * Density(); }
    std::optional<ResponseInfo> GetResponseInfo() const override {
        if (!loaded_) return std::nullopt;
        return info_;
    }

private:
    void PutOnScreen() {
        auto core = core_.lock();
        if (!core || !core->Overlay()) return;
        // A width of 0 tells the overlay to stretch the strip across the whole screen; only the
        // native format has a width of its own.
        const float w = format_ == SimFormat::NativeBanner ? static_cast<float>(size_.width) * Density() : 0;
        const std::string label = format_ == SimFormat::NativeBanner ? "Test Ad - Native" : "Test Ad - Banner";
        std::weak_ptr<SimBannerView> weak = shared_from_this();
        const std::string tapName = format_ == SimFormat::NativeBanner ? "ad_native" : "ad_banner";
        core->overlay->AddBanner(id_, label, tapName, w, GetHeightInPixels(), [weak] {
            if (auto self = weak.lock()) self->Tapped();
        });
        // A new strip starts out visible, so a Hide() made before the load finished has to be
        // applied here.
        core->overlay->SetBannerVisible(id_, !hidden_);
        PayOnce();
    }

    // A banner earns its impression once it has been on screen for a whole
    // second, as ad networks count it.
    void PayOnce() {
        // Called both when a banner is put up and on Show(), since either may start its time on
        // screen. A banner that is hidden, not loaded or already paid starts no timer.
        auto core = core_.lock();
        if (!core || !loaded_ || hidden_ || paid_ || destroyed_) return;
        auto self = shared_from_this();
        const uint64_t generation = generation_;
        core->Schedule(
            1.0,
            [self, generation] {
                // Everything is checked again when the second is up, because the banner may have
                // been hidden, destroyed or asked to load again meanwhile. A new LoadAd changes
                // the generation at once, so the old ad's timer no longer pays.
                self->payNow_ = !self->destroyed_ && !self->hidden_ && !self->paid_ && generation == self->generation_;
                if (self->payNow_) self->paid_ = true;
            },
            [self] {
                if (!self->payNow_) return;
                self->payNow_ = false;
                if (self->OnAdPaid) self->OnAdPaid(self->value_);
            });
    }

    // The landing page of the advertiser opens over the app.
    void Tapped() {
        auto core = core_.lock();
        // Without the full-screen check, opening the page would close whatever full-screen ad is
        // showing, as the overlay holds one at a time.
        if (!core || destroyed_ || !core->overlay || core->overlay->fullScreenShowing()) return;
        auto self = shared_from_this();
        core->Schedule(0, nullptr, [self] {
            if (self->OnAdClicked) self->OnAdClicked();
            if (self->OnAdFullScreenContentOpened) self->OnAdFullScreenContentOpened();
        });
        std::weak_ptr<Core> weakCore = core_;
        core->overlay->ShowFullScreen("Advertiser page", core->config.adDurationSeconds, [self, weakCore](double) {
            if (auto c = weakCore.lock())
                c->Schedule(0, nullptr, [self] {
                    if (self->OnAdFullScreenContentClosed) self->OnAdFullScreenContentClosed();
                });
            PostAppReturns();
        });
        PostAppLeaves();
    }

    std::weak_ptr<Core> core_;
    SimFormat format_;
    std::string adUnitId_;
    AdSize size_;
    int id_;
    ResponseInfo info_;
    bool loaded_ = false;
    bool paid_ = false;
    bool payNow_ = false;  // set on the main thread right before the worker reads it
    AdValue value_;
    bool hidden_ = false;
    bool destroyed_ = false;
    uint64_t generation_ = 0;
};

// Common load path of the three full-screen formats. Outcome and response id are taken when the
// load is requested, so the script is used in request order even if formats have different delays.
// The ad object is created only on delivery, and just for a fill; a failure passes null and an
// error that carries the response id.
template <class Interface>
void LoadFullScreen(const std::shared_ptr<Core>& core, SimFormat format, LoadCallback<Interface> onLoaded) {
    const SimOutcome outcome = core->NextOutcome(format);
    const ResponseInfo info = core->NewResponse();
    std::weak_ptr<Core> weak = core;
    core->Schedule(core->config.Of(format).loadDelaySeconds, nullptr, [weak, format, outcome, info, onLoaded] {
        if (!onLoaded) return;
        if (outcome.fill) {
            onLoaded(std::make_shared<SimFullScreenAd<Interface>>(weak, format, info), std::nullopt);
        } else {
            onLoaded(nullptr, AdError{outcome.errorCode, "com.google.android.gms.ads", ErrorMessage(outcome.errorCode),
                                      "ResponseId: " + info.responseId});
        }
    });
}

}  // namespace

SimAdNetwork::SimAdNetwork(SimAdConfig config) : core_(std::make_shared<Core>(std::move(config))) {}

SimAdNetwork::~SimAdNetwork() {
    // The overlay belongs to the engine and survives scene changes, so it has to be removed
    // explicitly.
    if (core_->overlay && engine::Engine::initialized()) engine::GameObject::Destroy(core_->overlay->gameObject());
}

void SimAdNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
    core_->requestConfiguration = configuration;
}

void SimAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    if (core_->initializing) return;
    core_->initializing = true;
    InitializationStatus status;
    status["com.google.android.gms.ads.MobileAds"] = {AdapterState::Ready, "Ready", 0};
    status[core_->config.adapterClassName] = {AdapterState::Ready, "Ready", 120};
    core_->Schedule(core_->config.initDelaySeconds, nullptr, [status, onComplete] {
        if (onComplete) onComplete(status);
    });
}

AdSize SimAdNetwork::AnchoredAdaptiveBannerAdSize(int widthDp) {
    // The height is 3/20 of the width in whole numbers, kept within 50 to 90: 360 gives 54, 320
    // gives 48 and is raised to 50, 728 gives 109 and is cut to 90.
    const int h = std::clamp(widthDp * 3 / 20, 50, 90);
    return {widthDp, h};
}

// Has to match the 360 in Density(), so that a banner of this width spans the frame exactly.
int SimAdNetwork::FullWidthDp() const { return 360; }

// The size alone selects the format: an exact medium rectangle is native, anything else a plain
// banner. The position is ignored, as the overlay puts every strip at the bottom. The id is the
// strip's key in the overlay and must be unique within the network.
std::shared_ptr<IBannerView> SimAdNetwork::CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition) {
    const bool native = size.width == AdSize::MediumRectangle().width && size.height == AdSize::MediumRectangle().height;
    return std::make_shared<SimBannerView>(core_, native ? SimFormat::NativeBanner : SimFormat::Banner, adUnitId, size,
                                           core_->nextBannerId++);
}

// The ad unit id and the request play no part in the answer here or in the two loads below; the
// format's configuration decides it.
void SimAdNetwork::LoadInterstitial(const std::string&, const AdRequest&, LoadCallback<IInterstitialAd> onLoaded) {
    LoadFullScreen<IInterstitialAd>(core_, SimFormat::Interstitial, std::move(onLoaded));
}

void SimAdNetwork::LoadRewarded(const std::string&, const AdRequest&, LoadCallback<IRewardedAd> onLoaded) {
    LoadFullScreen<IRewardedAd>(core_, SimFormat::Rewarded, std::move(onLoaded));
}

void SimAdNetwork::LoadAppOpen(const std::string&, ScreenOrientation, const AdRequest&,
                               LoadCallback<IAppOpenAd> onLoaded) {
    LoadFullScreen<IAppOpenAd>(core_, SimFormat::AppOpen, std::move(onLoaded));
}

// Uses the same full-screen slot as the ads, so it fails while one is showing. Unlike an ad it
// neither pauses the app nor takes its focus.
void SimAdNetwork::OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed) {
    SimAdOverlay* overlay = core_->Overlay();
    if (!overlay || overlay->fullScreenShowing()) {
        core_->Schedule(0, nullptr, [onClosed] {
            if (onClosed) onClosed(AdError{0, "local", "The ad inspector cannot open now.", ""});
        });
        return;
    }
    std::weak_ptr<Core> weak = core_;
    overlay->ShowFullScreen("Ad inspector", core_->config.adDurationSeconds, [weak, onClosed](double) {
        if (auto c = weak.lock())
            c->Schedule(0, nullptr, [onClosed] {
                if (onClosed) onClosed(std::nullopt);
            });
    });
}

// Also reports the advertiser page and the ad inspector, which share the full-screen slot.
std::string SimAdNetwork::OnScreen() const {
    return core_->overlay ? core_->overlay->fullScreenTitle() : std::string();
}

bool SimAdNetwork::CloseFullScreen() { return core_->overlay && core_->overlay->CloseFullScreen(); }

int SimAdNetwork::VisibleBanners() const { return core_->overlay ? core_->overlay->visibleBanners() : 0; }

const RequestConfiguration& SimAdNetwork::requestConfiguration() const { return core_->requestConfiguration; }

int SimAdNetwork::loadsRequested(SimFormat format) const { return core_->loads[static_cast<int>(format)]; }

}  // namespace admob
