/*
 * Keeps the process-wide SDK pointer behind FB; Instance creates a LocalFacebook whenever it is
 * empty, at first use or after SetInstance(nullptr).
 */
#include "platform/facebook/facebook_sdk.h"

#include "platform/facebook/local_facebook.h"

namespace facebook {

namespace {
std::shared_ptr<IFacebookSdk>& Current() {
    static std::shared_ptr<IFacebookSdk> sdk;
    return sdk;
}
}  // namespace

IFacebookSdk& FB::Instance() {
    auto& sdk = Current();
    if (!sdk) sdk = std::make_shared<LocalFacebook>();
    return *sdk;
}

void FB::SetInstance(std::shared_ptr<IFacebookSdk> sdk) { Current() = std::move(sdk); }

}  // namespace facebook
