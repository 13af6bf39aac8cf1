#pragma once
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/tween.h"
#include "promo/ads_item_type2.h"

namespace engine {
class GameObject;
class UIImage;
class UIText;
}  // namespace engine

namespace net {
class PictureFetcher;
}

namespace promo {

// One slot of the house-ad panel: the app's picture, title and install badge.
// A slot goes live (address and title set) a short while after it is filled,
// so a tap that lands while the panel is still appearing opens nothing.
class AdsItem : public engine::Component {
public:
    engine::GameObject* Loading = nullptr;  // shown until the slot is live
    engine::UIImage* download = nullptr;    // the install badge
    engine::UIImage* AppImage = nullptr;    // the app's picture
    engine::UIText* titleText = nullptr;    // shows AppTitle once live
    std::string AppStoreUrl;
    std::string imageUrl;
    std::string AppTitle;
    int numberClick = 1;
    bool isLoaded = false;
    float liveDelay = 2;  // seconds from SetInfo until the slot is live
    // The downloader shared by the panel's slots (owned by the panel's
    // controller); a slot without one makes its own.
    net::PictureFetcher* pictures = nullptr;

    AdsItem();
    ~AdsItem() override;

    void SetInfo(const MoreApp::AdsItemType2& ads);
    // Starts the download of `imageUrl`; on success the picture replaces the placeholder.
    void LoadSprite();
    // Bound to the slot's button.
    void ImageClick();

    // The picture came and is shown.
    bool hasPicture() const { return hasPicture_; }

    void Update() override;
    void OnDestroy() override;

private:
    // The parts the panel builder sets; a missing one stops the program.
    void RequireParts() const;
    bool done_ = false;  // Loading was hidden for the current fill
    bool hasPicture_ = false;
    bool placeholderKept_ = false;
    std::string placeholder_;  // the template's picture, shown until the app's arrives
    unsigned generation_ = 0;  // each fill; late callbacks of an earlier fill are ignored
    engine::TweenHandle liveCall_;
    std::unique_ptr<net::PictureFetcher> fetcher_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace promo
