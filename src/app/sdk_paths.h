#pragma once
#include <functional>
#include <string>

#include "platform/json/json_value.h"

namespace app::bridge {

// The SDK's paths as a game's own screens would call them, for scripted
// runs. Each returns false with a reason when the service is not there.

// A rewarded video at `placement`; `onReward` runs when it is earned.
bool ShowRewarded(const std::string& placement, std::function<void()> onReward, std::string& error);
// The tap target of the ad a finger would click now: the full-screen ad,
// else the standard banner, else the native banner; "" when none is shown.
std::string AdClickTarget();
// Login through the social-login service; with `cancel` the player backs
// out of the login screens.
bool Login(bool cancel, std::string& error);
bool Logout(std::string& error);
// One developer-panel operation (names in DevOperations).
bool DevOperation(const std::string& name, const std::string& arg, std::string& error);

// "ads.flags", "ads.page", "ads.native", "ads.testAds", "ads.videoReady",
// "login" and "timeScale" of a dump.
void AddSdkFields(json::JsonValue& dump);

}  // namespace app::bridge
