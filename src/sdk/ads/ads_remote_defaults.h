#pragma once
#include "sdk/remote_config/default_remote_database.h"

namespace ads {

// Default entries of every remote key the ads layer reads, and the keys of
// its level collections, so that each lookup has a typed default and the
// collections are built after a fetch. Values chosen for a casual game:
// interstitials at least 30 s apart from level 0 on, ads dropped after an
// hour away (a loaded interstitial goes stale after about that long), no
// native banner requests, the scene's default network and ad units.
class AdsRemoteDefaults {
public:
    static const remote_config::DefaultRemoteDatabase& Database();
    // Adds the entries and collection keys to `target`, skipping keys it
    // already has an entry or a collection for.
    static void AddTo(remote_config::DefaultRemoteDatabase& target);
};

}  // namespace ads
