#pragma once
#include "platform/appsflyer/local_apps_flyer.h"
#include "platform/services/services_registry.h"

namespace appsflyer {

// Registers the "appsflyer" section of the services file, which fills
// `target` when the file is applied. Members (all optional):
//   "dev_key", "app_id": text (app configuration; the key is never logged)
//   "conversion_data": an object (sent as its JSON text) or a text (sent as
//                      it stands, so data that is not an object can be tried)
//   "conversion_error": text; the conversion fails with it instead
//   "conversion_delay_seconds": number >= 0
// `target` must outlive the registry's Apply.
void RegisterAppsFlyerSection(services::ServicesRegistry& registry, LocalAppsFlyerConfig* target);

}  // namespace appsflyer
