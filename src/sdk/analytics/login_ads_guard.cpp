#include "sdk/analytics/login_ads_guard.h"

void LoginAdsGuard::MarkAppLeaving() {
    // Wired to the ads manager's leaving flag once it exists.
}
