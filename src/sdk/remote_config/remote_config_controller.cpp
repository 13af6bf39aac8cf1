#include "sdk/remote_config/remote_config_controller.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/firebase/firebase_app.h"
#include "sdk/remote_config/fire_base_controller.h"

namespace remote_config {

void RemoteConfigController::OnApplicationPause(bool paused) {
    // Coming back does nothing; leaving may refresh the values.
    if (!paused) return;
    BackgroundRefetch(engine::Time::realtimeSinceStartup());
}

void RemoteConfigController::BackgroundRefetch(double uptimeSeconds) {
    // Uptime is cut into 300 s slots: 299 s gives slot 0, which the initial fetchTime of 0 already
    // covers, so the first refetch is possible from 300 s on, in slot 1.
    const int slot = static_cast<int>(std::floor(uptimeSeconds / 300.0));
    if (fetchTime >= slot) return;
    fetchTime = slot;
    FetchDataAsync(!FireBaseController::FireBaseRemoteReady);
}

namespace {
bool FetchFinished() {
    const auto s = SharedRemoteConfigController::FetchStatus;
    return s == ConfigFetchStatus::Fetched || s == ConfigFetchStatus::FetchedFail;
}
}  // namespace

bool RemoteConfigController::RemoteHasValue(RemoteConfigKey key) { return RemoteHasValue(ToString(key)); }

bool RemoteConfigController::RemoteHasValue(const std::string& key) {
    // A failed fetch also counts as finished; the text may then come from a registered default.
    if (!FetchFinished()) return false;
    return !GetValue(key).StringValue().empty();
}

firebase::ConfigValue RemoteConfigController::GetValue(RemoteConfigKey key) {
    if (!FetchFinished()) engine::Log::Error("don't call if not initialized'");
    return GetValue(ToString(key));
}

firebase::ConfigValue RemoteConfigController::GetValue(const std::string& key) {
    return firebase::FirebaseApp::DefaultInstance().remoteConfig().GetValue(key);
}

}  // namespace remote_config
