#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/tween.h"
#include "promo/ads_info.h"

namespace engine {
class GameObject;
}
namespace net {
class PictureFetcher;
}

namespace promo {

class AdsItem;

// The house-ad panel's controller: one instance for the whole run. It reads
// the two remote house-ad lists a while after start and fills the panel's big
// and small slots with apps the player has not clicked often enough.
class Brava_HomeAdsCtr : public engine::Component {
public:
    static inline Brava_HomeAdsCtr* instance = nullptr;

    engine::GameObject* SmartMoreApp = nullptr;  // the panel
    MoreApp::AdsInfo adsinfo;
    AdsItem* bigAds = nullptr;
    std::vector<AdsItem*> listSmallAds;
    bool isLoaded = false;  // both lists were filled
    float loadDelay = 5;    // seconds after start before the lists are read
    // Distance between small slots; the shown ones stand centred under the
    // big one this far apart (0: they keep the places the scene gave them).
    float smallSpacing = 0;

    Brava_HomeAdsCtr();
    ~Brava_HomeAdsCtr() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Reads both remote lists; when both have ads the panel is filled and
    // the lists count as loaded.
    void GetInfoAdsFromFirebase();
    void LoadAdsFromFirebase() { GetInfoAdsFromFirebase(); }
    // Reads one remote list into `list` (one log line when the text is bad).
    static void ParseJsonData(std::vector<MoreApp::AdsItemType2>& list, const std::string& json);

    // Whether the panel has an app to show that was not clicked enough yet.
    bool CheckToShowSmartMoreApp();
    // Shows the panel and fills it; the caller sets the screen state.
    void ShowSmartMoreApp();
    // Bound to the close button.
    void HideSmartMoreApp();
    // Fills the slots, only while the panel is shown.
    void LoadSmartMoreApp();
    bool CheckChangeData() { return false; }
    void LoadSprite() {}

    bool panelShown() const;

private:
    void CentreShownSmallSlots();
    bool duplicate_ = false;
    engine::TweenHandle loadCall_;
    std::unique_ptr<net::PictureFetcher> pictures_;  // the slots' downloads
};

}  // namespace promo
