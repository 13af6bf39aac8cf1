#pragma once

namespace kernel {

// The user is being sent out of the app to another one (the login screens),
// so coming back is no resume that earns an app-open ad. Kept below both the
// login that sets it and the ads that read and clear it under their own name
// (AdsManager::AppLeaving).
struct LeavingApp {
    static inline bool now = false;
};

}  // namespace kernel
