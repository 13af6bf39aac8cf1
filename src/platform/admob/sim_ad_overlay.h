#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
class UIText;
}  // namespace engine

namespace admob {

// What the simulated network puts on the screen: one persistent canvas over
// everything, holding banner strips at the bottom and, while a full-screen ad
// runs, a labelled test ad that covers the game and takes every touch. The
// close button answers to the tap target "ad_close", the ad itself to
// "ad_body", the banner strips to "ad_banner" and "ad_native". Also the
// network's per-frame pump. Main thread only.
class SimAdOverlay : public engine::Component {
public:
    static constexpr int kSortingOrder = 30000;
    // The persistent object's name.
    static constexpr const char* kObjectName = "AdNetworkOverlay";
    // Creates the persistent overlay object.
    static SimAdOverlay* Create();

    // Runs every frame before the countdown of the full-screen ad.
    std::function<void()> pump;
    // Told when the object goes away (engine shutdown).
    std::function<void()> onDestroyed;

    // Covers the screen with a test ad titled `title`. `onClose` gets the
    // seconds it was on screen, whether closed by a tap or by its timer;
    // `onClick`, when given, runs on each tap of the ad outside its close button.
    void ShowFullScreen(const std::string& title, double durationSeconds, std::function<void(double)> onClose,
                        std::function<void()> onClick = nullptr);
    // As a tap on the close button; false when nothing is on screen.
    bool CloseFullScreen();
    bool fullScreenShowing() const { return fullScreen_ != nullptr; }
    const std::string& fullScreenTitle() const { return title_; }

    // A banner strip of `heightPx` screen pixels (and `widthPx`, 0 = full
    // width) at the bottom of the screen; `onTap` runs when it is tapped.
    // `tapName` is its tap target.
    void AddBanner(int id, const std::string& label, const std::string& tapName, float widthPx, float heightPx,
                   std::function<void()> onTap);
    void SetBannerVisible(int id, bool visible);
    void RemoveBanner(int id);
    bool BannerVisible(int id) const;
    // Number of banner strips visible now.
    int visibleBanners() const;

    void Update() override;
    void OnDestroy() override;

private:
    engine::GameObject* fullScreen_ = nullptr;
    engine::UIText* countdown_ = nullptr;
    std::string title_;
    double shownAt_ = 0;
    double duration_ = 0;
    std::function<void(double)> onClose_;
    std::map<int, engine::GameObject*> banners_;
};

}  // namespace admob
