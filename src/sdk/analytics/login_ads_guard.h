#pragma once

// What the login tells the ads layer: the player is being sent to another
// app's screens, so the return is not a resume that shows an app-open ad.
class LoginAdsGuard {
public:
    static void MarkAppLeaving();
};
