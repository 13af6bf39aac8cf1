/*
 * Keeps one process-wide platform pointer, filled by SetDefaultInstance or, failing that, by the
 * first DefaultInstance call.
 */
#include <memory>

#include "platform/firebase/firebase_app.h"
#include "platform/firebase/local_firebase_platform.h"

namespace firebase {
namespace {
std::shared_ptr<IFirebasePlatform>& Current() {
    static std::shared_ptr<IFirebasePlatform> platform;
    return platform;
}
}  // namespace

IFirebasePlatform& FirebaseApp::DefaultInstance() {
    if (!Current()) Current() = std::make_shared<LocalFirebasePlatform>(LocalFirebaseSettings{});
    return *Current();
}

// Installing null makes the next DefaultInstance call build a local platform again.
void FirebaseApp::SetDefaultInstance(std::shared_ptr<IFirebasePlatform> platform) { Current() = std::move(platform); }

}  // namespace firebase
