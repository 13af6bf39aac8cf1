#pragma once
#include <vector>

#include "platform/engine/routine.h"

namespace ads {

class AdsInstance;
class AdsManager;

// The manager's start-up: which of the network adapters on its object are
// active, their wiring to the manager's notifications, and the count of
// those whose SDK has initialised, up to the manager's onReady.
class AdsAdapterSetup {
public:
    explicit AdsAdapterSetup(AdsManager& manager) : manager_(manager) {}
    AdsAdapterSetup(const AdsAdapterSetup&) = delete;
    AdsAdapterSetup& operator=(const AdsAdapterSetup&) = delete;

    // The active adapters: one remote-chosen platform, else the default.
    std::vector<AdsInstance*> Choose();
    // Half a second after start, every active adapter gets its index and
    // the manager's notifications.
    engine::Routine Wire();
    // Adapter `index` reports its SDK ready.
    void OnInitialized(int index);

private:
    AdsManager& manager_;
};

}  // namespace ads
