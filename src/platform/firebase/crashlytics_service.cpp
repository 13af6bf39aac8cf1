/*
 * Holds the crash reporter that its callers share; Instance() creates the local one whenever none
 * is set.
 */
#include "platform/firebase/crashlytics_service.h"

#include "platform/firebase/crashlytics_local.h"

namespace firebase {
namespace {
std::shared_ptr<ICrashlytics>& Current() {
    static std::shared_ptr<ICrashlytics> service;
    return service;
}
}  // namespace

ICrashlytics& Crashlytics::Instance() {
    auto& s = Current();
    // Runs on first use and after SetInstance(nullptr), so the dereference below never meets a
    // null pointer.
    if (!s) s = std::make_shared<LocalCrashlytics>();
    return *s;
}

void Crashlytics::SetInstance(std::shared_ptr<ICrashlytics> service) { Current() = std::move(service); }

}  // namespace firebase
