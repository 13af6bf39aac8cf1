#pragma once
#include <memory>
#include <string>

#include "platform/engine/component.h"

namespace engine {
class UIImage;
class UIText;
}
namespace net {
class PictureFetcher;
}

namespace promo {

// One icon of the more-apps row.
class Brava_ListViewItemModel : public engine::Component {
public:
    std::string type_app;
    std::string app_name;
    std::string url_image;
    std::string url_store;
    engine::UIImage* app_icon = nullptr;
    engine::UIText* nameText = nullptr;  // shows app_name under the icon
    // The downloader shared by the row's icons (owned by the row, so an icon
    // that goes never waits for its download); an icon without one makes its own.
    net::PictureFetcher* pictures = nullptr;

    Brava_ListViewItemModel();
    ~Brava_ListViewItemModel() override;

    // Bound to the icon's button: logs the click and opens the app's store page.
    void IconClick();
    // Downloads `url_image`; on success the picture replaces the template's.
    void LoadSprite();
    bool hasPicture() const { return hasPicture_; }

    void OnDestroy() override;

private:
    bool hasPicture_ = false;
    std::unique_ptr<net::PictureFetcher> fetcher_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace promo
