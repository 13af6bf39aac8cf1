/*
 * Sends the event name and text map supplied by a subclass straight to attribution.
 */
#include "sdk/analytics/base_norva_analytic_log_appflyer.h"

#include "sdk/analytics/analytics_bridge.h"

namespace Norva {

void BaseNorvaAnalyticLogAppflyer::Post() { AnalyticsBridge::SendAppsFlyerEvent(EventName(), GetParameters()); }

}  // namespace Norva
