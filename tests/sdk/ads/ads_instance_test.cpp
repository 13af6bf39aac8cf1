/*
 * Checks the parts of the ad adapters that can be tested without an ad network: pure static
 * helpers, enum numbers and names, and the banner switching and event hand-over of an adapter. The
 * plain tests call statics directly. The fixture tests add a stub adapter to an object and read
 * its call counters, which add up through a test, so an expectation depends on the calls before
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "sdk/ads/ads_fixture.h"
#include "sdk/ads/ads_instance.h"
#include "sdk/ads/ads_instance_admob.h"
#include "sdk/kernel/ad_type_log.h"
#include "sdk/kernel/ads_platform.h"

namespace {

using State = ads::AdsInstance::AdsState;

// A source shorter than the tail gives an empty string, not the whole source: "abc" with 6 gives
// "". At exactly six characters the whole string comes back.
TEST(GetLastTest, KeepsOnlyTheTailOrNothing) {
    struct Case {
        std::string source;
        int tail;
        std::string expected;
    };
    const Case cases[] = {
        {"abc", 6, ""},
        {"", 6, ""},
        {"0123456789", 6, "456789"},
        {"123456", 6, "123456"},
        {"ca-app-pub-3940256099942544/6300978111", 6, "978111"},
    };
    for (const auto& c : cases) EXPECT_EQ(ads::AdsInstance::GetLast(c.source, c.tail), c.expected) << c.source;
}

TEST(RetryDelayTest, DoublesFromEightUpToTheSlotsCeiling) {
    // The delays equal 2 to the power of n, with n held between 3 and the second argument. So n=2
    // gives 8, n=4 gives 16, and n=9 gives 128 with a ceiling of 7 but 256 with 8.
    const float banner[] = {8, 8, 8, 16, 32, 64, 128, 128, 128};
    const float fullScreen[] = {8, 8, 8, 16, 32, 64, 128, 256, 256};
    for (int n = 1; n <= 9; ++n) {
        EXPECT_FLOAT_EQ(ads::AdsInstanceAdmob::RetryDelay(n, 7), banner[n - 1]) << n;
        EXPECT_FLOAT_EQ(ads::AdsInstanceAdmob::RetryDelay(n, 8), fullScreen[n - 1]) << n;
    }
}

TEST(AdsVocabularyTest, StateNumbersAndWireNamesAreFixed) {
    EXPECT_EQ(static_cast<int>(State::NotStart), 0);
    EXPECT_EQ(static_cast<int>(State::Hidden), 6);
    EXPECT_STREQ(ads::AdsInstance::StateName(State::Requesting), "Requesting");
    EXPECT_STREQ(ads::AdsInstance::StateName(State::Closed), "Closed");
    // A value with no name must give an empty string. A null pointer would fail this comparison
    // too.
    EXPECT_STREQ(ads::AdsInstance::StateName(static_cast<State>(9)), "");
    EXPECT_EQ(kernel::AdTypeLogName(kernel::AdTypeLog::rewarded_video), "rewarded_video");
    EXPECT_EQ(kernel::AdTypeLogName(kernel::AdTypeLog::app_open), "app_open");
    EXPECT_EQ(kernel::AdTypeLogName(kernel::AdTypeLog::native_banner), "native_banner");
    EXPECT_EQ(static_cast<int>(kernel::AdTypeLog::native_banner), 18);
    EXPECT_EQ(kernel::AdTypeLogName(static_cast<kernel::AdTypeLog>(19)), "");
    EXPECT_EQ(kernel::AdsPlatformName(kernel::AdsPlatform::googleadmob), "googleadmob");
    EXPECT_EQ(static_cast<int>(kernel::AdsPlatform::ironsource), 2);
}

class SwitchNativeTest : public testsupport::HeadlessTest {};

TEST_F(SwitchNativeTest, SwapsOnlyWhenSomethingChanges) {
    auto* a = Obj("ads")->AddComponent<adstest::StubAdapter>();

    // No native banner held: nothing changes.
    EXPECT_FALSE(a->SwitchNativeBanner(true));
    EXPECT_FALSE(a->native());
    EXPECT_EQ(a->hideBanner, 0);

    // Already on the standard banner.
    EXPECT_FALSE(a->SwitchNativeBanner(false));
    EXPECT_EQ(a->hideNative + a->showBanner_, 0);

    // Holding a native banner is what lets the switch through: the same call was refused above.
    // Repeating it afterwards returns false, because the native banner is already showing.
    a->nativeReady = true;
    EXPECT_TRUE(a->SwitchNativeBanner(true));
    EXPECT_TRUE(a->native());
    EXPECT_EQ(a->hideBanner, 1);
    EXPECT_EQ(a->showNative, 1);
    EXPECT_FALSE(a->SwitchNativeBanner(true));

    EXPECT_TRUE(a->SwitchNativeBanner(false));
    EXPECT_FALSE(a->native());
    EXPECT_EQ(a->hideNative, 1);
    EXPECT_EQ(a->showBanner_, 1);
}

TEST_F(SwitchNativeTest, UnwiredAdapterRaisesItsOwnEvents) {
    auto* a = Obj("ads")->AddComponent<adstest::StubAdapter>();
    auto shared = std::make_shared<kernel::BooleanAction>();
    int seenShared = 0, seenOwn = 0;
    shared->Action += [&](bool) { ++seenShared; };
    a->OnBannerShow->Action += [&](bool) { ++seenOwn; };
    a->OnBannerShow->Invoke(true);
    EXPECT_EQ(seenOwn, 1);
    EXPECT_EQ(seenShared, 0);

    // Wiring replaces the adapter's event object with the shared one. The handler attached earlier
    // stays on the old object, so seenOwn remains 1 while seenShared rises.
    a->SetupAction(3, nullptr, nullptr, nullptr, shared, false);
    a->OnBannerShow->Invoke(true);
    EXPECT_EQ(seenShared, 1);
    EXPECT_EQ(seenOwn, 1);
    EXPECT_EQ(a->index(), 3);
    EXPECT_FALSE(a->showBanner);
}

}  // namespace
