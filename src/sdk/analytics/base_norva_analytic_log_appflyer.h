#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Norva {

// An event object for attribution only: a text map under an event name.
class BaseNorvaAnalyticLogAppflyer {
public:
    virtual ~BaseNorvaAnalyticLogAppflyer() = default;
    virtual std::vector<std::pair<std::string, std::string>> GetParameters() = 0;
    virtual std::string EventName() const = 0;
    // Sends the map to attribution.
    virtual void Post();

protected:
    BaseNorvaAnalyticLogAppflyer() = default;
    BaseNorvaAnalyticLogAppflyer(const BaseNorvaAnalyticLogAppflyer&) = default;
    BaseNorvaAnalyticLogAppflyer& operator=(const BaseNorvaAnalyticLogAppflyer&) = default;
};

}  // namespace Norva
