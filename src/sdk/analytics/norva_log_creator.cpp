/*
 * Builds interstitial and rewarded-video events that already hold the placement and the player's
 * current level and mode. The values are read when the event is created, so a later change of
 * level does not reach an event already built.
 */
#include "sdk/analytics/norva_log_creator.h"

#include "sdk/kernel/dummy_log_parameter_value_retriever.h"
#include "sdk/kernel/kernel.h"

namespace Norva {

namespace {
// The kernel's pointer is checked on each call, so a retriever set later is used from the next
// call on. The static fallback keeps the returned reference valid.
const kernel::ILogParameterValueRetriever& Retriever() {
    static const kernel::DummyLogParameterValueRetriever fallback;
    if (kernel::Kernel::ParameterValueRetriever) return *kernel::Kernel::ParameterValueRetriever;
    return fallback;
}
}  // namespace

int NorvaLogCreator::CurrentLevel() { return Retriever().Level(); }

std::string NorvaLogCreator::CurrentMode() { return Retriever().Mode(); }

NorvaLogShowInterstitial NorvaLogCreator::CreateDefaultLogInterstitial(const std::string& placement) {
    NorvaLogShowInterstitial log;
    log.placement = placement;
    log.level = CurrentLevel();
    log.mode = CurrentMode();
    return log;
}

NorvaLogShowInterstitial NorvaLogCreator::CreateDefaultLogInterstitial(kernel::ParameterValue placement) {
    return CreateDefaultLogInterstitial(ToString(placement));
}

NorvaLogVideoRewarded NorvaLogCreator::CreateDefaultLogRewarded(const std::string& placement,
                                                                const std::vector<kernel::LogParameter>& extra) {
    NorvaLogVideoRewarded log;
    log.placement = placement;
    log.level = CurrentLevel();
    log.mode = CurrentMode();
    // With no extras, SetExtraParameter is not called at all.
    if (!extra.empty()) {
        std::vector<LogParameter> copied;
        copied.reserve(extra.size());
        for (const auto& e : extra) {
            // The two parameter types are distinct, so each one is rebuilt from its fields, which
            // also builds its Firebase parameter anew.
            copied.emplace_back(e.stringKey, e.type, e.stringValue, e.boolValue, e.intValue, e.floatValue, e.order);
        }
        log.SetExtraParameter(std::move(copied));
    }
    return log;
}

NorvaLogVideoRewarded NorvaLogCreator::CreateDefaultLogRewarded(kernel::ParameterValue placement) {
    return CreateDefaultLogRewarded(ToString(placement));
}

}  // namespace Norva
