/*
 * Fills two screen hooks with lambdas that look up the panel controller at each call, answering
 * false or doing nothing while none exists.
 */
#include "promo/screen_sdk_link.h"

#include "promo/home_ads_ctr.h"
#include "screens/screen_sdk.h"

namespace promo {

void ConnectScreenSdk() {
    screens::Brava_ScreenSdk::checkToShowSmartMoreApp = [] {
        return Brava_HomeAdsCtr::instance && Brava_HomeAdsCtr::instance->CheckToShowSmartMoreApp();
    };
    screens::Brava_ScreenSdk::showSmartMoreApp = [] {
        if (Brava_HomeAdsCtr::instance) Brava_HomeAdsCtr::instance->ShowSmartMoreApp();
    };
}

}  // namespace promo
