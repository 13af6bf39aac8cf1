/*
 * Exercises the kernel from creation to readiness: it registers the services on its object and
 * active children, starts them, then waits until all are initialised or a time limit passes. Stub
 * services decide when they become ready, and other stubs record what the kernel calls or posts.
 * Kernel tests build an inactive object, add components, activate it and advance frames or
 * seconds, then read static kernel state, the log or the recorded posts. Smaller tests cover the
 * memory classes, the frame-rate rounding and the service locator.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <typeinfo>

#include "platform/engine/application.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/time.h"
#include "sdk/kernel/kernel.h"
#include "sdk/kernel/kernel_loaded_view.h"
#include "sdk/kernel/on_service_loaded_script.h"
#include "sdk/kernel/on_service_loading_script.h"
#include "sdk/kernel/remote_analytics_service.h"
#include "sdk/kernel/service_locator.h"
#include "sdk/remote_config/sdk_fixture.h"

namespace {

// A service that is ready when its test says so.
class ServiceA : public kernel::BaseService {
public:
    bool readyAtRegister = true;
    int registerCalls = 0;
    void Register() override {
        ++registerCalls;
        // With readyAtRegister false the service stays uninitialised until the test itself calls
        // SetInitialized(true).
        if (readyAtRegister) SetInitialized(true);
    }
};
// Does not report itself ready when registered, so it holds the kernel back until a test calls
// SetInitialized(true) or the time limit ends the wait.
class ServiceB : public kernel::BaseService {
public:
    void Register() override {}
};
// Registers under its base type, as the game's remote-parameter service does.
class ServiceASub : public ServiceA {
public:
    // The type returned here is the registry key. Resolve<ServiceA>() therefore finds this object,
    // and placing it beside a plain ServiceA makes a duplicate key.
    kernel::ServiceType GetThisType() const override { return kernel::ServiceType::Of<ServiceA>(); }
};

// The remote-config and analytics service as the kernel sees it: ready at
// once, remembering what the kernel posts through it.
class RecordingRemote : public kernel::RemoteAnalyticsService {
public:
    struct Post {
        std::string kind, name, paramName, value;
        // Lets tests compare whole lists of posts, so an extra or reordered post fails as well as
        // a wrong one.
        bool operator==(const Post&) const = default;
    };
    std::vector<Post> posts;
    void Register() override { SetInitialized(true); }
    // Answers false although the service is initialised. The posts that tests expect still arrive,
    // so the kernel's posting does not depend on remote values being ready.
    bool RemoteReady() const override { return false; }
    void AddOnInitialized(std::function<void(bool)>) override {}
    void PostEvent(const std::string& name, const std::string& paramName, const std::string& value) override {
        posts.push_back({"event", name, paramName, value});
    }
    void PostUserProperty(const std::string& name, const std::string& value) override {
        // A user property has no parameter name; the empty field keeps one record shape for both
        // kinds of post.
        posts.push_back({"user_property", name, "", value});
    }
};

class CountingView : public kernel::KernelLoadedView {
public:
    int calls = 0;
    void OnKernelLoaded() override { ++calls; }
};

class LoadingScript : public kernel::OnServiceLoadingScript {
public:
    // Has to be set before activation, because Register writes through it during creation. The
    // vector belongs to the test.
    std::vector<std::string>* order = nullptr;
    void Register() override { order->push_back("loading"); }
};
class LoadedScript : public kernel::OnServiceLoadedScript {
public:
    // Used later than the loading script's pointer: this Register runs once the kernel is ready,
    // so the vector has to live until then.
    std::vector<std::string>* order = nullptr;
    void Register() override { order->push_back("loaded"); }
};

class KernelTest : public sdktest::SdkTest {
protected:
    // The kernel's object, built inactive so every component is in place
    // before the kernel's creation step runs.
    engine::GameObject* MakeKernelObject() {
        auto* go = Obj("Kernel");
        go->SetActive(false);
        return go;
    }
    // Adds the kernel last and runs its creation step within the call. On return the services are
    // registered, but readiness takes at least one more frame.
    kernel::Kernel* Activate(engine::GameObject* go) {
        auto* kernel = go->AddComponent<kernel::Kernel>();
        go->SetActive(true);
        return kernel;
    }
};

TEST_F(KernelTest, AllServicesReadyAtOnceLoadsOnTheFirstFrameAfterCreation) {
    auto* go = MakeKernelObject();
    go->AddComponent<ServiceA>();
    int loaded = 0;
    // Subscribed before activation, because the notification is raised once and is not repeated
    // for handlers added later.
    kernel::Kernel::KernelLoaded.Action += [&] { ++loaded; };
    Activate(go);
    EXPECT_FALSE(kernel::Kernel::IsReady()) << "never during creation";
    EXPECT_EQ(loaded, 0);
    // The kernel looks at its services from the first frame after creation, so a service that
    // became ready inside Register still needs this frame.
    Frames(1);
    EXPECT_TRUE(kernel::Kernel::IsReady());
    EXPECT_EQ(loaded, 1);
    Frames(5);
    EXPECT_EQ(loaded, 1) << "raised once";
}

TEST_F(KernelTest, LateSubscriberIsNeverCalledAndViewsRunAtOnceWhenReady) {
    auto* go = MakeKernelObject();
    go->AddComponent<ServiceA>();
    Activate(go);
    Frames(2);
    ASSERT_TRUE(kernel::Kernel::IsReady());
    int late = 0;
    kernel::Kernel::KernelLoaded.Action += [&] { ++late; };
    Frames(3);
    EXPECT_EQ(late, 0);

    // This view appears after the notification has gone out, so it is served because the kernel is
    // already ready, unlike the plain handler above.
    auto* view = Obj("View")->AddComponent<CountingView>();
    Frames(1);
    EXPECT_EQ(view->calls, 1);
}

TEST_F(KernelTest, ViewCreatedBeforeReadinessWaitsForIt) {
    auto* go = MakeKernelObject();
    auto* slow = go->AddComponent<ServiceA>();
    slow->readyAtRegister = false;
    Activate(go);
    auto* view = Obj("View")->AddComponent<CountingView>();
    Frames(10);
    EXPECT_EQ(view->calls, 0);
    // The test does nothing more than flip the service's state. The kernel sees the change by
    // itself on a following frame and then calls the waiting view.
    slow->SetInitialized(true);
    Frames(2);
    EXPECT_EQ(view->calls, 1);
    Frames(5);
    EXPECT_EQ(view->calls, 1);
}

TEST_F(KernelTest, ServiceThatNeverInitialisesIsReportedFrom15SecondsAndTimesOutAt30) {
    auto* go = MakeKernelObject();
    go->AddComponent<ServiceA>();  // ready, first in registry order
    go->AddComponent<ServiceB>();  // never ready
    int loaded = 0;
    kernel::Kernel::KernelLoaded.Action += [&] { ++loaded; };
    Activate(go);
    const std::string report = "ServiceB is not ready ServiceB";

    // Reports start at 15 s and repeat every 5 s, so the checkpoints at 14.9, 15.3, 20.3 and 25.3
    // s see 0, 1, 2 and 3 of them. The 0.3 s margin keeps the checks off the exact boundaries.
    Seconds(14.9);
    EXPECT_EQ(CountLog(report), 0) << "nothing before 15 s";
    Seconds(0.4);  // 15.3 s
    EXPECT_EQ(CountLog(report), 1);
    Seconds(5.0);  // 20.3 s
    EXPECT_EQ(CountLog(report), 2);
    Seconds(5.0);  // 25.3 s
    EXPECT_EQ(CountLog(report), 3);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(CountEvents("event", "service_not_ready"), 0);

    Seconds(5.0);  // 30.3 s
    // A lower bound, because the report due at 30 s falls together with the time-out.
    EXPECT_GE(CountLog(report), 4);
    EXPECT_EQ(CountLog("time out CheckService ready", true), 1);
    // The time-out still raises KernelLoaded while IsReady stays false. A handler must not take
    // the notification as proof that the services are initialised.
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(kernel::Kernel::IsReady());
    EXPECT_EQ(CountLog("ServiceA is not ready"), 0) << "only the first uninitialised service is named";

    Seconds(10);
    EXPECT_EQ(CountLog("time out CheckService ready", true), 1) << "the routine has ended";
    EXPECT_FALSE(kernel::Kernel::IsReady());
}

// Keeps the base class's Register, so its readiness comes from the test's direct call.
class ServiceC : public kernel::BaseService {};

TEST_F(KernelTest, OnlyTheFirstUninitialisedServiceInRegistryOrderIsNamed) {
    auto* go = MakeKernelObject();
    go->AddComponent<ServiceB>();
    auto* c = go->AddComponent<ServiceC>();
    Activate(go);
    Seconds(15.3);
    EXPECT_EQ(CountLog("ServiceB is not ready ServiceB"), 1);
    EXPECT_EQ(CountLog("ServiceC is not ready"), 0);
    // Initialising B neither ends nor restarts the wait: C still blocks, and the report rhythm
    // goes on from the first report.
    kernel::Kernel::Resolve<ServiceB>()->SetInitialized(true);
    Seconds(1);
    EXPECT_FALSE(kernel::Kernel::IsReady());
    // 15.3 + 1 + 4.2 gives 20.5 s, just past the second report at about 20 s. That report looks
    // for the first uninitialised service afresh, so it names C.
    Seconds(4.2);  // 20.5 s: now C is the first one not ready
    EXPECT_EQ(CountLog("ServiceC is not ready ServiceC"), 1);
    c->SetInitialized(true);
    // One frame is enough, because readiness is not tied to the five-second reports.
    Frames(1);
    EXPECT_TRUE(kernel::Kernel::IsReady());
    EXPECT_EQ(CountLog("time out CheckService ready"), 0);
}

TEST_F(KernelTest, TimeOutPostsServiceNotReadyThroughTheRemoteService) {
    auto* go = MakeKernelObject();
    auto* remote = go->AddComponent<RecordingRemote>();
    go->AddComponent<ServiceB>();
    Activate(go);
    Seconds(31);
    using Post = RecordingRemote::Post;
    // The blocking service's name travels as the value of the parameter called name. At 60 frames
    // a second, 31 s is 1860 frames, well short of the 18000 that bring a frame-rate post, so this
    // is the whole list.
    EXPECT_EQ(remote->posts, (std::vector<Post>{{"event", "service_not_ready", "name", "ServiceB"}}));
}

TEST_F(KernelTest, WaitingUsesScaledTime) {
    auto* go = MakeKernelObject();
    go->AddComponent<ServiceB>();
    Activate(go);
    // With a scale of 0 the 40 s that follow add nothing to the wait. The limit is reached after
    // the scale returns to 1 and a further 31 s pass.
    engine::Time::SetTimeScale(0);
    Seconds(40);
    EXPECT_EQ(CountLog("time out CheckService ready"), 0);
    engine::Time::SetTimeScale(1);
    Seconds(31);
    EXPECT_EQ(CountLog("time out CheckService ready"), 1);
}

TEST_F(KernelTest, ResolveFindsExactTypesAndSubclassesRegisteredUnderTheirBase) {
    auto* go = MakeKernelObject();
    auto* sub = go->AddComponent<ServiceASub>();
    auto* b = go->AddComponent<ServiceB>();
    Activate(go);
    // Resolve goes by the registered key, not by the object's own class, so asking for ServiceA
    // hands back the ServiceASub object.
    EXPECT_EQ(kernel::Kernel::Resolve<ServiceA>(), sub);
    EXPECT_EQ(kernel::Kernel::Resolve<ServiceB>(), b);
    EXPECT_EQ(kernel::Kernel::Resolve<ServiceASub>(), nullptr) << "registered under its base only";
    EXPECT_EQ(kernel::Kernel::ResolveDirty<ServiceASub>(), sub) << "its key type is a base of the asked type";
    EXPECT_EQ(kernel::Kernel::ResolveDirty<ServiceB>(), b);
    // Asking for a type that no registered service fits gives null instead of stopping the
    // program.
    EXPECT_EQ(kernel::Kernel::ResolveDirty<CountingView>(), nullptr);
    EXPECT_EQ(kernel::Kernel::Services.size(), 2u);
}

TEST_F(KernelTest, CreationRunsInItsOrderAndStartsEachServiceOnce) {
    std::vector<std::string> order;
    auto* go = MakeKernelObject();
    go->AddComponent<LoadingScript>()->order = &order;
    go->AddComponent<LoadedScript>()->order = &order;
    auto* a = go->AddComponent<ServiceA>();
    auto* child = Obj("Child", go);
    auto* b = child->AddComponent<ServiceB>();
    auto* inactive = Obj("Off", go);
    inactive->SetActive(false);
    // This service would be keyed ServiceA, the same as the one above. Were inactive children
    // searched, creation would stop at the duplicate; instead the registry holds two entries.
    inactive->AddComponent<ServiceASub>();
    auto* kernel = Activate(go);
    EXPECT_TRUE(go->persistent());
    EXPECT_EQ(order, std::vector<std::string>{"loading"});
    ASSERT_EQ(kernel::Kernel::Services.size(), 2u) << "inactive children carry no services";
    // The object's own components come before those of its children. This order also decides which
    // uninitialised service is named in reports.
    EXPECT_EQ(kernel::Kernel::Services[0].second, a);
    EXPECT_EQ(kernel::Kernel::Services[1].second, b);
    EXPECT_EQ(a->registerCalls, 1);
    EXPECT_EQ(CountLog("current game doesn't have CustomParameterRetriver'"), 1);
    ASSERT_NE(kernel::Kernel::ParameterValueRetriever, nullptr);
    // Stored after creation and still returned below: the fallback retriever reads the preferences
    // when asked instead of copying them at creation.
    engine::PlayerPrefs::SetInt("user_property_level", 12);
    engine::PlayerPrefs::SetString("user_property_mode", "classic");
    EXPECT_EQ(kernel::Kernel::ParameterValueRetriever->Level(), 12);
    EXPECT_EQ(kernel::Kernel::ParameterValueRetriever->Mode(), "classic");
    // The last service not yet ready. Its change lets the kernel finish, and the loaded script's
    // Register runs after that.
    b->SetInitialized(true);
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"loading", "loaded"}));
    (void)kernel;
}

TEST_F(KernelTest, DuplicateServiceKeyStopsTheCreation) {
    auto* go = MakeKernelObject();
    go->AddComponent<ServiceA>();
    go->AddComponent<ServiceASub>();  // also keyed ServiceA
    go->AddComponent<ServiceB>();
    Activate(go);
    EXPECT_EQ(CountLog("a second service registered as", true), 1);
    EXPECT_EQ(CountLog("ServiceA", true), 1);
    // Creation ends at the second ServiceA key. The first service stays registered, and ServiceB,
    // which comes after the duplicate, is not reached.
    EXPECT_EQ(kernel::Kernel::Services.size(), 1u);
    Frames(3);
    EXPECT_FALSE(kernel::Kernel::IsReady()) << "the waiting routine never started";
}

// Both a component and the retriever interface, so it can sit on a scene object and be found there
// by the kernel.
class Retriever : public engine::Component, public kernel::ILogParameterValueRetriever {
public:
    int Level() const override { return 7; }
    std::string Mode() const override { return "zen"; }
};

TEST_F(KernelTest, ParameterValueRetrieverFromTheSceneObject) {
    auto* holder = Obj("Retriever");
    auto* r = holder->AddComponent<Retriever>();
    auto* go = MakeKernelObject();
    go->AddComponent<ServiceA>();
    auto* kernel = go->AddComponent<kernel::Kernel>();
    // Assigned between adding the kernel and activating the object, because creation reads it.
    // That is why this test does not use the Activate helper.
    kernel->parameterValueRetriever = holder;
    go->SetActive(true);
    EXPECT_EQ(kernel::Kernel::ParameterValueRetriever, r);
    EXPECT_EQ(CountLog("CustomParameterRetriver"), 0);
}

TEST(DeviceSegmentTest, ThresholdsInWholeThousandsOfMegabytes) {
    struct Case {
        int ram;
        kernel::DeviceSegment segment;
    };
    // The upper bounds belong to the lower class: up to 2 is low_end, 3 and 4 are mid_range_low, 5
    // and 6 are mid_range_high, and 7 upwards is high_end.
    const Case cases[] = {{0, kernel::DeviceSegment::low_end},        {2, kernel::DeviceSegment::low_end},
                          {3, kernel::DeviceSegment::mid_range_low},  {4, kernel::DeviceSegment::mid_range_low},
                          {5, kernel::DeviceSegment::mid_range_high}, {6, kernel::DeviceSegment::mid_range_high},
                          {7, kernel::DeviceSegment::high_end},       {16, kernel::DeviceSegment::high_end}};
    for (const auto& c : cases) EXPECT_EQ(kernel::DeviceSegmentFromRam(c.ram), c.segment) << c.ram;
    EXPECT_STREQ(ToString(kernel::DeviceSegment::mid_range_high), "mid_range_high");
}

TEST_F(KernelTest, FirstFrameMeasuresMemory) {
    engine::Application::SetSystemMemorySize(5900);
    auto* go = MakeKernelObject();
    go->AddComponent<ServiceA>();
    Activate(go);
    Frames(1);
    // 5900 MB counts as 5, since the remainder is dropped. Rounding up to 6 would land in the same
    // segment, so this check is the one that notices such a change.
    EXPECT_EQ(kernel::Kernel::ram, 5);
    EXPECT_EQ(kernel::Kernel::segment, kernel::DeviceSegment::mid_range_high);
}

TEST(FpsValueTest, WholeFramesRoundedDownToAMultipleOfThree) {
    EXPECT_EQ(kernel::Kernel::FpsValue(1.0f / 60.0f), 60);
    // A frame of 1/59.9 s gives 59 whole frames, and the next lower multiple of three is 57.
    // Likewise 31 becomes 30, and half a second gives 2, which becomes 0.
    EXPECT_EQ(kernel::Kernel::FpsValue(1.0f / 59.9f), 57);
    EXPECT_EQ(kernel::Kernel::FpsValue(1.0f / 59.7f), 57);
    EXPECT_EQ(kernel::Kernel::FpsValue(1.0f / 31.0f), 30);
    EXPECT_EQ(kernel::Kernel::FpsValue(0.5f), 0);
}

TEST_F(KernelTest, FrameRateIsPostedEvery18000FramesOnly) {
    auto* go = MakeKernelObject();
    auto* remote = go->AddComponent<RecordingRemote>();
    go->AddComponent<ServiceA>();
    Activate(go);
    // Ten frames short of the first interval, so nothing may have been posted yet.
    Frames(17990);
    EXPECT_TRUE(remote->posts.empty());
    // Brings the total to 36020 frames, 20 past the second interval, so exactly two posts are due.
    Frames(18000 * 2 + 20 - 17990);
    // The headless frame is exactly 1/60 s.
    using Post = RecordingRemote::Post;
    const Post sixty{"event", "statistics", "fps_value", "60"};
    EXPECT_EQ(remote->posts, (std::vector<Post>{sixty, sixty}));
}

TEST(ServiceLocatorTest, RegisterReplacesResolveFindsResetClears) {
    // The locator's registry is static, so entries left by an earlier test are cleared first, and
    // the Reset at the end leaves nothing for later ones.
    kernel::ServiceLocator::Reset();
    kernel::ServiceLocator::Register<std::string>(std::make_shared<std::string>("one"));
    // Asserted, because the next line dereferences the result.
    ASSERT_NE(kernel::ServiceLocator::Resolve<std::string>(), nullptr);
    EXPECT_EQ(*kernel::ServiceLocator::Resolve<std::string>(), "one");
    kernel::ServiceLocator::Register<std::string>(std::make_shared<std::string>("two"));
    EXPECT_EQ(*kernel::ServiceLocator::Resolve<std::string>(), "two");
    EXPECT_EQ(kernel::ServiceLocator::Resolve<int>(), nullptr);
    kernel::ServiceLocator::Reset();
    EXPECT_EQ(kernel::ServiceLocator::Resolve<std::string>(), nullptr);
}

}  // namespace
