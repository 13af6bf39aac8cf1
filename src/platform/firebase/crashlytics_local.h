#pragma once
#include "platform/firebase/crashlytics_service.h"

namespace firebase {

// Stand-in for the crash-reporting service: everything goes to the local
// event log (service "crashlytics", channel "crash").
class LocalCrashlytics : public ICrashlytics {
public:
    void Log(const std::string& message) override;
    void LogException(const std::string& type, const std::string& message) override;
    void SetUserId(const std::string& id) override;
};

}  // namespace firebase
