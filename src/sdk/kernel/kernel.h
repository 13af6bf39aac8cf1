#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "sdk/kernel/base_action.h"
#include "sdk/kernel/base_remote_database_script.h"
#include "sdk/kernel/base_service.h"
#include "sdk/kernel/data_asset.h"
#include "sdk/kernel/device_segment.h"
#include "sdk/kernel/i_log_parameter_value_retriever.h"
#include "sdk/kernel/player_pref_int.h"
#include "sdk/kernel/remote_analytics_service.h"

namespace kernel {

// The SDK's bootstrapper and service registry. It sits on an object of the
// first scene that carries the services as components of itself or of its
// children, and survives every scene load.
//
// Build its object inactive, add the services and this component last, set
// the fields, then activate it: the creation step runs when the component
// wakes, as the engine we imitate does it.
class Kernel : public engine::Component {
public:
    // Set on the scene object.
    // The remote-config and analytics service (FireBaseController); found on
    // the object when not set.
    RemoteAnalyticsService* fireBase = nullptr;
    std::vector<std::shared_ptr<DataAsset>> databases;
    std::vector<BaseRemoteDatabaseScript*> remoteDatabases;
    engine::GameObject* parameterValueRetriever = nullptr;

    // Smoothed unscaled frame time in seconds.
    float _deltaTime = 0;
    // "logSystemState": the system properties were sent once.
    PlayerPrefInt _logSystemState{"logSystemState"};

    // Process-wide state.
    static inline BaseAction<> KernelLoaded;
    static inline std::vector<std::pair<ServiceType, BaseService*>> Services;
    static inline std::vector<std::pair<std::type_index, std::shared_ptr<DataAsset>>> Dict;
    static inline std::vector<std::pair<std::type_index, BaseRemoteDatabaseScript*>> RemoteDict;
    static inline bool _ready = false;
    static inline ILogParameterValueRetriever* ParameterValueRetriever = nullptr;
    static inline DeviceSegment segment = DeviceSegment::low_end;
    static inline int ram = 0;

    ~Kernel() override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Virtual operations, in slot order.
    virtual void Create();
    virtual void LoadParameterValueRetriever();
    virtual void OnKernelLoaded();

    static bool IsReady() { return _ready; }
    // The same, for state dumps.
    static bool kernelReady() { return _ready; }
    static bool IsInternetConnection();

    // The service registered under exactly T; nullptr when there is none
    // (or the one filed under T is not a T).
    template <class T>
    static T* Resolve() {
        for (auto& [type, service] : Services) {
            if (type.index == std::type_index(typeid(T))) return dynamic_cast<T*>(service);
        }
        return nullptr;
    }
    // The first service filed under T, else the first that is a T (filed
    // under a base of T); nullptr when none.
    template <class T>
    static T* ResolveDirty() {
        if (T* exact = Resolve<T>()) return exact;
        for (auto& [type, service] : Services) {
            if (auto* t = dynamic_cast<T*>(service)) return t;
        }
        return nullptr;
    }
    // The remote overlay of T when it has one, else the registered asset;
    // nullptr when neither is registered.
    template <class T>
    static T* GetDatabase() {
        for (auto& [type, remote] : RemoteDict) {
            if (type == std::type_index(typeid(T)) && remote && remote->GetDatabase())
                return dynamic_cast<T*>(remote->GetDatabase());
        }
        for (auto& [type, asset] : Dict) {
            if (type == std::type_index(typeid(T))) return dynamic_cast<T*>(asset.get());
        }
        return nullptr;
    }

    // The first uninitialised service (registry order) makes this false;
    // `log` names it in the developer log, `logFirebase` reports it.
    bool CheckReady(bool log, bool logFirebase) const;
    // The posted frame-rate value for a smoothed frame time: the whole
    // frames per second rounded down to a multiple of 3.
    static int FpsValue(float smoothedDeltaTime);

    // Back to the state of a fresh process (tests, a new run).
    static void ResetStatics();

protected:
    // False on a second asset of one type (a configuration error).
    bool RegisterDatabase();
    void RegisterRemoteDatabase();
    void OnFireBaseInitialized(bool finish);
    engine::Routine WaitForOnKernelLoaded();

private:
    void RegisterServices();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool created_ = false;
};

}  // namespace kernel
