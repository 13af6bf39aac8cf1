#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/tween.h"

namespace engine {
class RectTransform;
}
namespace net {
class PictureFetcher;
}

namespace promo {

class Brava_ListViewItemModel;

// The more-apps row: one icon per app category, in random order, built once
// from the remote list a while after start.
class Brava_ListViewAdsCtr : public engine::Component {
public:
    std::vector<Brava_ListViewItemModel*> listViewAds;
    engine::ObjectTemplate iconTemplate;  // one icon, carrying a Brava_ListViewItemModel
    engine::RectTransform* m_RectContentHorizontal = nullptr;
    std::string JsonData;  // the list last applied; starts with the built-in list
    float loadDelay = 10;  // seconds after start before the remote list is looked at

    Brava_ListViewAdsCtr();
    ~Brava_ListViewAdsCtr() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Takes the remote list when it differs, then builds the row.
    void ApplyRemoteList();
    void LoadAdsFromFirebase();
    // Builds the icon row from JsonData.
    void ParseJsonData();

    // The row that is on screen, for dumps (the last one made).
    static Brava_ListViewAdsCtr* Current() { return current_; }

private:
    void ClearIcons();
    static inline Brava_ListViewAdsCtr* current_ = nullptr;
    engine::TweenHandle loadCall_;
    std::unique_ptr<net::PictureFetcher> pictures_;  // the icons' downloads
};

}  // namespace promo
