/*
 * Keeps the shared analytics service, created by Instance() on first use and again after
 * SetInstance(nullptr).
 */
#include "platform/firebase/analytics_service.h"

#include "platform/firebase/analytics_local.h"

namespace firebase {
namespace {
std::shared_ptr<IAnalytics>& Current() {
    static std::shared_ptr<IAnalytics> service;
    return service;
}
}  // namespace

IAnalytics& Analytics::Instance() {
    auto& s = Current();
    if (!s) s = std::make_shared<LocalAnalytics>();
    return *s;
}

// References obtained earlier from Instance() must not be used once the old service has no other
// owner.
void Analytics::SetInstance(std::shared_ptr<IAnalytics> service) { Current() = std::move(service); }

}  // namespace firebase
