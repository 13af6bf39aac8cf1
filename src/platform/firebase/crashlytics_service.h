#pragma once
#include <memory>
#include <string>

namespace firebase {

// The crash-reporting service: breadcrumb log lines, non-fatal error
// reports and the user id.
class ICrashlytics {
public:
    virtual ~ICrashlytics() = default;
    virtual void Log(const std::string& message) = 0;
    // A non-fatal error: its kind (e.g. the exception type) and message.
    virtual void LogException(const std::string& type, const std::string& message) = 0;
    virtual void SetUserId(const std::string& id) = 0;
};

// The crash-reporting service in use (the local one by default).
class Crashlytics {
public:
    static ICrashlytics& Instance();
    // nullptr restores a fresh local service.
    static void SetInstance(std::shared_ptr<ICrashlytics> service);
};

}  // namespace firebase
