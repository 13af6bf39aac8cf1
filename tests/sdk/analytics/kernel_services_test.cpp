/*
 * Checks when the kernel counts as ready while an attribution service and a login service sit on
 * its object. The two tests give the login service a start that comes far too late or fails, then
 * advance simulated time and read Kernel::IsReady. Kernel state is static, so the fixture resets
 * it before and after each test.
 */
#include <gtest/gtest.h>

#include "analytics_test_support.h"
#include "platform/facebook/local_facebook.h"
#include "sdk/analytics/app_flyer_controller.h"
#include "sdk/analytics/facebook_controller.h"
#include "sdk/kernel/kernel.h"

namespace {

// The attribution and login services on the kernel's object, as the first
// scene carries them.
class KernelServices : public analyticstest::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        kernel::Kernel::ResetStatics();
    }
    void TearDown() override {
        kernel::Kernel::ResetStatics();
        AnalyticsTest::TearDown();
    }
    void Build(bool forceFacebook) {
        auto* go = Obj("Kernel");
        // Kept inactive while components are added, so the kernel's creation step finds both
        // services and the forceInitialized flag already in place.
        go->SetActive(false);
        go->AddComponent<Norva::AppFlyerController>();
        go->AddComponent<Norva::FacebookController>()->forceInitialized = forceFacebook;
        go->AddComponent<kernel::Kernel>();
        go->SetActive(true);
    }
};

TEST_F(KernelServices, ReadyOnceAttributionIsAfterTwoSecondsEvenIfLoginNeverStarts) {
    facebook::LocalFacebookConfig never;
    never.initDelaySeconds = 1e6;
    facebook::FB::SetInstance(std::make_shared<facebook::LocalFacebook>(never));
    Build(true);
    // Steps of 1.9 s and 0.2 s bracket the two-second mark. Login would start after a million
    // seconds, so its readiness here rests on the forced flag.
    Seconds(1.9);
    EXPECT_FALSE(kernel::Kernel::IsReady());
    Seconds(0.2);
    EXPECT_TRUE(kernel::Kernel::IsReady());
    EXPECT_NE(kernel::Kernel::Resolve<Norva::AppFlyerController>(), nullptr);
    EXPECT_NE(kernel::Kernel::Resolve<Norva::FacebookController>(), nullptr);
}

TEST_F(KernelServices, UnforcedLoginThatNeverStartsKeepsTheKernelWaiting) {
    facebook::LocalFacebookConfig never;
    never.initSucceeds = false;
    facebook::FB::SetInstance(std::make_shared<facebook::LocalFacebook>(never));
    Build(false);
    Seconds(10);
    EXPECT_FALSE(kernel::Kernel::IsReady());
}

}  // namespace
