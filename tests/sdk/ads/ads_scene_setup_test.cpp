/*
 * Exercises the scene side of ads: the components that AdsSceneSetup puts on an SDK object, and a
 * backdrop that SyncToBanner keeps in step with the banner. The first test lets the manager start
 * without a kernel and looks at which adapter it picked. The second boots the ads layer, lets the
 * view size the backdrop, then removes the banner and finally destroys the view while the manager
 * lives on.
 */
#include <gtest/gtest.h>

#include "platform/engine/player_prefs.h"
#include "platform/engine/ui.h"
#include "sdk/ads/ads_fixture.h"
#include "sdk/ads/ads_instance_iron_source.h"
#include "sdk/ads/ads_instance_max_lovin.h"
#include "sdk/ads/ads_scene_setup.h"
#include "sdk/ads/sync_to_banner.h"

namespace {

class SceneSetupTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::PlayerPrefs::SetBackend(nullptr);
    }
};

TEST_F(SceneSetupTest, FirstRunWithoutAStoredChoiceServesThroughAdmob) {
    // The scene's SDK object, without a kernel: the manager starts on its own.
    auto* sdk = Obj("SceneSDK");
    // Inactive while AddTo attaches its components, so the manager's start waits for
    // SetActive(true), when all of them are in place.
    sdk->SetActive(false);
    auto* manager = ads::AdsSceneSetup::AddTo(sdk);
    sdk->SetActive(true);
    Frames(1);
    ASSERT_EQ(manager->_adsInstances.size(), 1u);
    auto* admob = dynamic_cast<ads::AdsInstanceAdmob*>(manager->_adsInstances[0]);
    ASSERT_NE(admob, nullptr);
    EXPECT_EQ(admob->bannerId, ads::AdsInstanceAdmob::TestBannerId);
    // With several adapters exactly one is the fallback.
    EXPECT_TRUE(admob->isDefault);
    ASSERT_NE(sdk->GetComponent<ads::AdsInstanceIronSource>(), nullptr);
    ASSERT_NE(sdk->GetComponent<ads::AdsInstanceMaxLovin>(), nullptr);
    EXPECT_FALSE(sdk->GetComponent<ads::AdsInstanceIronSource>()->isDefault);
    EXPECT_FALSE(sdk->GetComponent<ads::AdsInstanceMaxLovin>()->isDefault);
}

class SyncToBannerTest : public adstest::AdsTest {};

TEST_F(SyncToBannerTest, BackdropFollowsTheBannerAndItsHeight) {
    BootLoaded();
    ASSERT_TRUE(kernel::Kernel::IsReady());
    auto* canvas = Obj("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* backdropObj = Obj("Backdrop", canvas);
    auto* backdrop = backdropObj->AddComponent<engine::RectTransform>();
    backdrop->sizeDelta = {1080, 10};
    auto* viewObj = Obj("BannerArea", canvas);
    auto* view = viewObj->AddComponent<ads::SyncToBanner>();
    view->bannerUiBackground = backdrop;
    view->addHeight = 12;
    Frames(1);
    EXPECT_TRUE(viewObj->activeSelf()) << "a banner is showing";
    EXPECT_TRUE(backdropObj->activeSelf());
    EXPECT_FLOAT_EQ(backdrop->sizeDelta.y, ads::AdsManager::BannerHeight + 12);
    EXPECT_FLOAT_EQ(backdrop->sizeDelta.x, 1080);
    // Without this, a zero banner height would let the 12 of addHeight alone satisfy the height
    // check above.
    EXPECT_GT(ads::AdsManager::BannerHeight, 0);

    ads->DestroyBanner();
    EXPECT_FALSE(viewObj->activeSelf());
    EXPECT_FALSE(backdropObj->activeSelf());
    EXPECT_EQ(CountLog("SyncToBanner: False"), 1);

    // The frame lets the destruction take effect. The log is not cleared in between, so a count
    // still at 1 means the second DestroyBanner did not reach the view.
    engine::GameObject::Destroy(viewObj);
    Frames(1);
    ads->DestroyBanner();  // nothing calls into the destroyed view
    EXPECT_EQ(CountLog("SyncToBanner: False"), 1);
}

}  // namespace
