#pragma once
#include <memory>

#include "platform/firebase/firebase_platform.h"

namespace firebase {

// The default Firebase app: whatever platform the composition root installed,
// else a local one with no remote source (fetches fail as offline would).
class FirebaseApp {
public:
    static IFirebasePlatform& DefaultInstance();
    static void SetDefaultInstance(std::shared_ptr<IFirebasePlatform> platform);
};

}  // namespace firebase
