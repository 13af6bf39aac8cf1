#pragma once
#include "platform/engine/component.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace screens {

// The loading scene's boot component; survives into the main scene. Runs
// the first-launch check and, once per launch, the start-of-app ad choice.
class Brava_Bootrap : public engine::Component {
public:
    static constexpr const char* kFirstStartup = "is_first_startup_app";
    static constexpr const char* kMainScene = "MainScene";

    static inline bool isShowHomeAds = false;
    static inline Brava_Bootrap* main = nullptr;
    // Seconds of unscaled time the start-of-app choice waits, once the SDK
    // is up, for an interstitial to be ready.
    static constexpr float kInterstitialWait = 5;
    static Brava_Bootrap* Instant() { return main; }

    engine::GameObject* bannerFrame = nullptr;
    engine::RectTransform* bannerFrameRect = nullptr;
    float frameBannerFullSize = 0;
    engine::GameObject* moreApp = nullptr;
    engine::GameObject* moreAppCanvas = nullptr;
    engine::GameObject* gameTitle = nullptr;
    float loadingTime = 0, minLoadingTime = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void FirstLaunchCheck();
    void ShowMoreApp();
    void Open();
    static void PolicyBtn();
    void EnableBannerFrame(bool enable);
    void SetBannerFrameRect(float bannerHeight);
    bool moreAppDone() const { return moreAppDone_; }

private:
    static bool WaitsForInterstitial();
    bool moreAppDone_ = false;
    float interstitialWait_ = 0;
};

}  // namespace screens
