#include "sdk/kernel/kernel.h"

#include <cmath>
#include <functional>

#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "sdk/kernel/dummy_log_parameter_value_retriever.h"
#include "sdk/kernel/on_service_loaded_script.h"
#include "sdk/kernel/on_service_loading_script.h"
#include "sdk/kernel/ui_debug_log.h"

namespace kernel {

namespace {

// The default supplier lives as long as the process.
std::unique_ptr<DummyLogParameterValueRetriever>& DummyRetriever() {
    static std::unique_ptr<DummyLogParameterValueRetriever> retriever;
    return retriever;
}

// Components of `T` on `object` and its active children, parents first.
template <class T>
void CollectInChildren(engine::GameObject& object, std::vector<T*>& out) {
    for (auto& c : object.components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : object.children())
        if (child->activeSelf() && !child->destroyed()) CollectInChildren(*child, out);
}

}  // namespace

Kernel::~Kernel() {
    *alive_ = false;
    // The kernel's object lives for the whole run; when it goes (the end of
    // the run, a test's teardown) its services go with it, so the registry
    // must not keep pointing at them.
    if (!created_) return;
    Services.clear();
    RemoteDict.clear();
    if (ParameterValueRetriever != DummyRetriever().get()) ParameterValueRetriever = nullptr;
}

void Kernel::Awake() {
    if (created_) return;
    created_ = true;
    Create();
}

void Kernel::Create() {
    // 1. The kernel lives for the whole run.
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // 2. Not ready until every service says so.
    _ready = false;
    // 3. Extension scripts that must run before anything registers.
    for (size_t i = 0; i < gameObject()->components().size(); ++i)
        if (auto* s = dynamic_cast<OnServiceLoadingScript*>(gameObject()->components()[i].get())) s->Register();
    // 4. Remote config and analytics start first.
    if (!fireBase) fireBase = gameObject()->GetComponentInChildren<RemoteAnalyticsService>();
    if (fireBase) fireBase->CheckRegister();
    // 5. and 6. Data assets and their remote overlays. A duplicate type is a
    //    configuration error that stops the creation here.
    if (!RegisterDatabase()) return;
    RegisterRemoteDatabase();
    // 7. and 8. Reload the overlays and send the system properties once the
    //    first fetch has succeeded.
    std::weak_ptr<bool> alive = alive_;
    if (fireBase) {
        if (!fireBase->RemoteReady()) {
            fireBase->AddOnInitialized([this, alive](bool) {
                if (auto a = alive.lock(); a && *a) RegisterRemoteDatabase();
            });
        }
        fireBase->AddOnInitialized([this, alive](bool finish) {
            if (auto a = alive.lock(); a && *a) OnFireBaseInitialized(finish);
        });
    }
    // 9. Every service on this object and its active children.
    std::vector<BaseService*> found;
    CollectInChildren(*gameObject(), found);
    for (BaseService* service : found) {
        const ServiceType type = service->GetThisType();
        engine::Log::Info(service->gameObject()->name());
        for (const auto& [known, ignored] : Services) {
            if (known == type) {
                engine::Log::Error("Kernel: a second service registered as " + type.FullName());
                return;
            }
        }
        Services.emplace_back(type, service);
        service->CheckRegister();
    }
    // 10. Who supplies level and mode to analytics.
    LoadParameterValueRetriever();
    // 11. Wait for the services.
    StartRoutine(WaitForOnKernelLoaded());
}

bool Kernel::RegisterDatabase() {
    Dict.clear();
    for (const auto& asset : databases) {
        if (!asset) continue;
        const std::type_index type(typeid(*asset));
        for (const auto& [known, ignored] : Dict) {
            if (known == type) {
                engine::Log::Error(std::string("Kernel: a second database of type ") + type.name());
                return false;
            }
        }
        Dict.emplace_back(type, asset);
    }
    return true;
}

void Kernel::RegisterRemoteDatabase() {
    RemoteDict.clear();
    for (BaseRemoteDatabaseScript* remote : remoteDatabases) {
        if (!remote) continue;
        const std::type_index type = remote->GetDatabaseType();
        DataAsset* origin = nullptr;
        for (auto& [known, asset] : Dict)
            if (known == type) origin = asset.get();
        if (!origin) {
            engine::Log::Error(std::string("Kernel: no database of type ") + type.name() + " for its remote overlay");
            continue;
        }
        remote->Register(origin);
        remote->LoadRemote();
        RemoteDict.emplace_back(type, remote);
    }
}

void Kernel::LoadParameterValueRetriever() {
    if (parameterValueRetriever) {
        for (auto& c : parameterValueRetriever->components()) {
            if (auto* r = dynamic_cast<ILogParameterValueRetriever*>(c.get())) {
                ParameterValueRetriever = r;
                return;
            }
        }
    }
    if (!DummyRetriever()) DummyRetriever() = std::make_unique<DummyLogParameterValueRetriever>();
    ParameterValueRetriever = DummyRetriever().get();
    engine::Log::Info("current game doesn't have CustomParameterRetriver'");
}

void Kernel::Start() {
    // The memory class, from whole thousands of megabytes.
    ram = engine::Application::systemMemorySize() / 1000;
    segment = DeviceSegmentFromRam(ram);
}

void Kernel::Update() {
    // Frame-rate statistic: a cheap running average, posted rarely.
    _deltaTime += (engine::Time::unscaledDeltaTime() - _deltaTime) * 0.1f;
    const int64_t frame = engine::Time::frameCount();
    if (frame % 1000 == 0 && frame % 18000 == 0 && _ready && fireBase)
        fireBase->PostEvent("statistics", "fps_value", std::to_string(FpsValue(_deltaTime)));
}

int Kernel::FpsValue(float smoothedDeltaTime) {
    if (smoothedDeltaTime <= 0) return 0;
    // A hair of tolerance so an exact 60 frames a second, seen through
    // float rounding, still reads as 60.
    const int fps = static_cast<int>(std::floor(1.0 / static_cast<double>(smoothedDeltaTime) + 1e-4));
    return fps - fps % 3;
}

engine::Routine Kernel::WaitForOnKernelLoaded() {
    // 1. Start the watch.
    _ready = false;
    float t = 0;
    int count = 0;
    while (true) {
        // 3. Everything ready: loaded.
        if (_ready) {
            OnKernelLoaded();
            co_return;
        }
        co_await engine::NextFrame();
        // 2. Once a frame: readiness, and the 5 s windows of scaled time.
        _ready = CheckReady(false, false);
        t += engine::Time::deltaTime();
        if (t > 5) {
            t = 0;
            count += 1;
            if (count >= 3) CheckReady(true, false);
            if (count == 6) {
                CheckReady(true, true);
                engine::Log::Error("time out CheckService ready");
                OnKernelLoaded();
                co_return;
            }
        }
    }
}

bool Kernel::CheckReady(bool log, bool logFirebase) const {
    for (const auto& [type, service] : Services) {
        if (service->Initialized()) continue;
        if (log) UIDebugLog::Log(type.FullName() + " is not ready " + type.Name(), LogType::Service);
        if (logFirebase && fireBase) fireBase->PostEvent("service_not_ready", "name", type.Name());
        return false;
    }
    return true;
}

void Kernel::OnKernelLoaded() {
    // One shot: raised, then dropped, so a late subscriber is never called.
    KernelLoaded.Invoke();
    KernelLoaded.Destroy();
    for (size_t i = 0; i < gameObject()->components().size(); ++i)
        if (auto* s = dynamic_cast<OnServiceLoadedScript*>(gameObject()->components()[i].get())) s->Register();
}

void Kernel::OnFireBaseInitialized(bool finish) {
    if (!finish || _logSystemState.Value() != 0) return;
    _logSystemState.SetValue(1);
    fireBase->PostUserProperty("system_memory", std::to_string(ram));
    fireBase->PostUserProperty("device_segment", ToString(segment));
}

bool Kernel::IsInternetConnection() {
    const auto r = engine::Application::internetReachability();
    return r == engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Kernel::ResetStatics() {
    KernelLoaded = BaseAction<>();
    Services.clear();
    Dict.clear();
    RemoteDict.clear();
    _ready = false;
    ParameterValueRetriever = nullptr;
    segment = DeviceSegment::low_end;
    ram = 0;
}

}  // namespace kernel
