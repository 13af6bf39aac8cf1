#pragma once
#include <functional>
#include <string>

#include "sdk/kernel/base_service.h"

namespace kernel {

// The remote-config and analytics service as the kernel sees it. The service
// itself sits a layer above the kernel; the kernel starts it before the
// others, follows its first fetch and posts its own few analytics values
// through it.
class RemoteAnalyticsService : public BaseService {
public:
    // The first remote fetch of this run has succeeded.
    virtual bool RemoteReady() const = 0;
    // Called once, with true, when the first fetch of the run succeeds.
    virtual void AddOnInitialized(std::function<void(bool)> handler) = 0;
    // One analytics event with one text parameter; dropped with its error
    // line while analytics is not available.
    virtual void PostEvent(const std::string& name, const std::string& paramName, const std::string& value) = 0;
    virtual void PostUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace kernel
