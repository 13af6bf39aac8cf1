/*
 * Passes the subclass's event name and text pairs straight to the attribution bridge, with no
 * readiness check here.
 */
#include "sdk/analytics/base_norva_analytic_log_appflyer.h"

#include "sdk/remote_config/analytics_bridge.h"

namespace Norva {

void BaseNorvaAnalyticLogAppflyer::Post() {
    remote_config::AnalyticsBridge::SendAppsFlyerEvent(EventName(), GetParameters());
}

}  // namespace Norva
