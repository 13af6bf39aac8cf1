#pragma once
#include "platform/facebook/local_facebook.h"
#include "platform/services/services_registry.h"

namespace facebook {

// Registers the "facebook" section of the services file, which fills
// `target` when the file is applied. Members (all optional):
//   "init": "ok" | "fail"
//   "login": "success" | "cancel" | "error"
//   "token", "user_id": text (the token is never logged)
//   "init_delay_seconds", "login_delay_seconds", "logout_delay_seconds": number >= 0
// `target` must outlive the registry's Apply.
void RegisterFacebookSection(services::ServicesRegistry& registry, LocalFacebookConfig* target);

}  // namespace facebook
