/*
 * Draws the simulated ads as engine UI on a canvas of its own and drives the network's clock. Each
 * frame Update first runs the network's pump, then closes the full-screen ad if its time is up or
 * refreshes its countdown. There is one full-screen slot, and its timer, its close button and
 * outside callers all end in CloseFullScreen, which reports the seconds watched. Banners are
 * separate strips kept by id.
 */
#include "platform/admob/sim_ad_overlay.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/tap_targets.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"

namespace admob {

namespace {

// When the anchors span the parent, as {0, 0} to {1, 1} do, a size of {0, 0} means filling it;
// when they meet in one point, the size is the real one.
engine::RectTransform* Rect(engine::GameObject* o, engine::Vec2 aMin, engine::Vec2 aMax, engine::Vec2 pivot,
                            engine::Vec2 pos, engine::Vec2 size) {
    auto* r = o->AddComponent<engine::RectTransform>();
    r->anchorMin = aMin;
    r->anchorMax = aMax;
    r->pivot = pivot;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return r;
}

engine::UIText* Text(engine::GameObject* parent, const std::string& name, const std::string& text, float size,
                     engine::Vec2 pos) {
    auto* o = engine::GameObject::Create(name, parent);
    Rect(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {1000, size * 1.6f});
    auto* t = o->AddComponent<engine::UIText>();
    t->text = text;
    t->fontSize = size;
    t->color = engine::Color::White();
    return t;
}

}  // namespace

// The root survives scene loads, so deliveries keep being pumped and ads stay up while the game
// changes scenes.
SimAdOverlay* SimAdOverlay::Create() {
    auto* root = engine::GameObject::Create(kObjectName);
    engine::GameObject::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    return root->AddComponent<SimAdOverlay>();
}

void SimAdOverlay::ShowFullScreen(const std::string& title, double durationSeconds,
                                  std::function<void(double)> onClose, std::function<void()> onClick) {
    // Has to come before the fields are set: closing runs the old ad's onClose with its own
    // watched time and then clears the title and callback.
    if (fullScreen_) CloseFullScreen();
    title_ = title;
    shownAt_ = engine::Time::realtimeSinceStartup();
    duration_ = durationSeconds;
    onClose_ = std::move(onClose);

    fullScreen_ = engine::GameObject::Create("FullScreenAd", gameObject());
    Rect(fullScreen_, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* back = fullScreen_->AddComponent<engine::UIImage>();
    back->color = engine::Color{0.08f, 0.09f, 0.12f, 0.97f};
    back->raycastTarget = true;  // the game underneath takes no touch
    back->fillsScreen = true;
    if (onClick) fullScreen_->AddComponent<engine::UIButton>()->AddListener(std::move(onClick));
    engine::TapTargets::Register("ad_body", fullScreen_);
    Text(fullScreen_, "Label", "Test Ad", 96, {0, 200});
    Text(fullScreen_, "Title", title, 64, {0, 40});
    // Left empty here; Update writes the text each frame.
    countdown_ = Text(fullScreen_, "Countdown", "", 48, {0, -120});

    // CloseFullScreen and OnDestroy look this child up by the name "Close" to unregister it, so
    // the names must stay the same.
    auto* close = engine::GameObject::Create("Close", fullScreen_);
    Rect(close, {1, 1}, {1, 1}, {1, 1}, {-40, -60}, {150, 150});
    auto* img = close->AddComponent<engine::UIImage>();
    img->color = engine::Color{0.85f, 0.85f, 0.85f, 1};
    img->cornerRadius = 75;
    auto* btn = close->AddComponent<engine::UIButton>();
    btn->AddListener([this] { CloseFullScreen(); });
    Text(close, "X", "X", 72, {0, 0})->color = engine::Color{0.1f, 0.1f, 0.1f, 1};
    engine::TapTargets::Register("ad_close", close);
}

// The single way an ad ends; returns false when none is open. Tap targets are unregistered while
// their objects still exist.
bool SimAdOverlay::CloseFullScreen() {
    if (!fullScreen_) return false;
    const double watched = engine::Time::realtimeSinceStartup() - shownAt_;
    if (auto* close = fullScreen_->FindChild("Close")) engine::TapTargets::Unregister(close);
    engine::TapTargets::Unregister(fullScreen_);
    engine::GameObject::Destroy(fullScreen_);
    fullScreen_ = nullptr;
    countdown_ = nullptr;
    title_.clear();
    // The slot is emptied before the callback runs, so the callback sees no ad showing and may
    // open another without its new onClose_ being wiped. The explicit null is needed because a
    // moved-from std::function has no specified content.
    auto cb = std::move(onClose_);
    onClose_ = nullptr;
    if (cb) cb(watched);
    return true;
}

void SimAdOverlay::AddBanner(int id, const std::string& label, const std::string& tapName, float widthPx,
                             float heightPx, std::function<void()> onTap) {
    // A refreshed banner reuses its id, so the old strip goes first; otherwise it would stay on
    // screen with nothing in the map pointing to it.
    RemoveBanner(id);
    auto* canvas = gameObject()->GetComponent<engine::Canvas>();
    // Sizes arrive in screen pixels while rects use canvas units: 150 pixels at a scale factor of
    // 1.5 become 100 units.
    const float k = canvas ? canvas->ScaleFactor() : 1;
    auto* strip = engine::GameObject::Create("Banner" + std::to_string(id), gameObject());
    if (widthPx <= 0)
        Rect(strip, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, heightPx / k});
    else
        Rect(strip, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, {widthPx / k, heightPx / k});
    auto* img = strip->AddComponent<engine::UIImage>();
    img->color = engine::Color{0.95f, 0.95f, 0.97f, 1};
    auto* btn = strip->AddComponent<engine::UIButton>();
    btn->AddListener([cb = std::move(onTap)] {
        if (cb) cb();
    });
    auto* t = engine::GameObject::Create("Label", strip);
    Rect(t, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = t->AddComponent<engine::UIText>();
    text->text = label;
    // Half the strip's height, at most 40: a strip of 60 units gets size 30, one of 100 gets 40.
    text->fontSize = std::fmin(40.0f, heightPx / k * 0.5f);
    text->color = engine::Color{0.2f, 0.2f, 0.25f, 1};
    banners_[id] = strip;
    engine::TapTargets::Register(tapName, strip);
}

void SimAdOverlay::SetBannerVisible(int id, bool visible) {
    // An unknown id is ignored, because a banner view may be shown or hidden before its first load
    // has put up a strip.
    auto it = banners_.find(id);
    if (it != banners_.end()) it->second->SetActive(visible);
}

void SimAdOverlay::RemoveBanner(int id) {
    auto it = banners_.find(id);
    if (it == banners_.end()) return;
    engine::TapTargets::Unregister(it->second);
    engine::GameObject::Destroy(it->second);
    banners_.erase(it);
}

bool SimAdOverlay::BannerVisible(int id) const {
    auto it = banners_.find(id);
    return it != banners_.end() && it->second->activeSelf();
}

int SimAdOverlay::visibleBanners() const {
    int n = 0;
    for (auto& [id, o] : banners_)
        if (o->activeSelf()) ++n;
    return n;
}

void SimAdOverlay::Update() {
    // Runs even with no ad open, since loads and callbacks depend on it. Work queued by a close
    // further down waits for the next frame's pump.
    if (pump) pump();
    if (!fullScreen_) return;
    const double elapsed = engine::Time::realtimeSinceStartup() - shownAt_;
    if (elapsed >= duration_) {
        CloseFullScreen();
        return;
    }
    // Rounded up, so the text never reaches 0 while the ad is open: with 5 seconds, 0.2 elapsed
    // shows 5 and 4.1 elapsed shows 1.
    if (countdown_) countdown_->text = "Closes in " + std::to_string(static_cast<int>(std::ceil(duration_ - elapsed)));
}

// Takes the remaining tap targets out of the registry, then tells the network, which drops its
// pointer and its pending deliveries. An open ad's onClose is not run on this path.
void SimAdOverlay::OnDestroy() {
    if (fullScreen_) {
        if (auto* close = fullScreen_->FindChild("Close")) engine::TapTargets::Unregister(close);
        engine::TapTargets::Unregister(fullScreen_);
    }
    for (auto& [id, strip] : banners_) engine::TapTargets::Unregister(strip);
    if (onDestroyed) onDestroyed();
}

}  // namespace admob
