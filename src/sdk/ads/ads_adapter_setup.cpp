/*
 * Picks the ad adapters to run, connects them to the manager and announces readiness when the last
 * one reports in. Choose decides the list, Wire gives each adapter its position in the manager's
 * list, and OnInitialized takes that same position back. The list must therefore keep its order
 * between the two.
 */
#include "sdk/ads/ads_adapter_setup.h"

#include <memory>
#include <string>
#include <typeindex>

#include "platform/engine/game_object.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/kernel/ui_debug_log.h"
#include "sdk/remote_config/remote_config_helper.h"

namespace ads {

std::vector<AdsInstance*> AdsAdapterSetup::Choose() {
    manager_.mediation_platform = std::make_unique<remote_config::PlayerPrefRemoteString>(
        remote_config::RemoteConfigKey::mediation_platform,
        remote_config::RemoteConfigHelper::GetValueString(remote_config::RemoteConfigKey::mediation_platform, true));

    std::vector<AdsInstance*> all;
    for (const auto& c : manager_.gameObject()->components())
        if (auto* a = dynamic_cast<AdsInstance*>(c.get())) all.push_back(a);
    // With one adapter or none there is nothing to choose, so neither the remote value nor
    // isDefault is consulted.
    if (all.size() <= 1) return all;

    auto firstDefault = [&all]() -> std::vector<AdsInstance*> {
        for (auto* a : all)
            if (a->isDefault) return {a};
        return {};
    };
    const std::string choice = manager_.mediation_platform->DefaultValueWhenEmpty();
    if (choice.empty()) return firstDefault();

    kernel::UIDebugLog::Log("mediation_platform is " + choice, kernel::LogType::Service);
    std::vector<AdsInstance*> active;
    // The chosen name is not compared here: each adapter answers for itself, so two that say yes
    // are both returned.
    for (auto* a : all)
        if (a->IsRemoteActive()) active.push_back(a);
    if (!active.empty()) return active;
    active = firstDefault();
    if (active.empty()) active.push_back(all.front());
    return active;
}

engine::Routine AdsAdapterSetup::Wire() {
    co_await engine::Wait(0.5f);
    AdsManager& m = manager_;
    for (size_t i = 0; i < m._adsInstances.size(); ++i) {
        AdsInstance* a = m._adsInstances[i];
        a->SetupAction(static_cast<int>(i), m._onAnAdsInstanceInitialized, m.onVideoLoaded, m.onVideoRewarded,
                       m.onBannerShow, !m.IsNoAds());
        // Keyed by the adapter's concrete class, so a second adapter of the same class would
        // replace the first entry.
        m._screenContainer[std::type_index(typeid(*a))] = a;
    }
}

void AdsAdapterSetup::OnInitialized(int index) {
    AdsManager& m = manager_;
    if (index < 0 || static_cast<size_t>(index) >= m._adsInstances.size()) return;
    m._readyAdsInstances.push_back(m._adsInstances[static_cast<size_t>(index)]);
    // With two adapters the first report makes 1 of 2 and nothing fires; the second makes 2 of 2.
    // Listeners run while trueInitialized_ is still false, and onReady is destroyed only after
    // they have been called.
    if (m._readyAdsInstances.size() == m._adsInstances.size()) {
        m.onReady->Invoke();
        m.trueInitialized_ = true;
        m.onReady->Destroy();
    }
}

}  // namespace ads
