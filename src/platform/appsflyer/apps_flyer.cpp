/*
 * Keeps one SDK pointer for the whole process in a function-local static and makes a local SDK
 * when it is asked for while empty.
 */
#include "platform/appsflyer/apps_flyer.h"

#include "platform/appsflyer/local_apps_flyer.h"

namespace appsflyer {

namespace {
std::shared_ptr<IAppsFlyer>& Current() {
    static std::shared_ptr<IAppsFlyer> sdk;
    return sdk;
}
}  // namespace

IAppsFlyer& AppsFlyer::Instance() {
    auto& sdk = Current();
    if (!sdk) sdk = std::make_shared<LocalAppsFlyer>();
    return *sdk;
}

void AppsFlyer::SetInstance(std::shared_ptr<IAppsFlyer> sdk) { Current() = std::move(sdk); }

std::string MaskKey(const std::string& key) {
    // A key this short would be shown whole, so it becomes stars: "abcd" gives "****", while
    // "abcde" gives "...bcde".
    if (key.size() <= 4) return std::string(key.size(), '*');
    return "..." + key.substr(key.size() - 4);
}

}  // namespace appsflyer
