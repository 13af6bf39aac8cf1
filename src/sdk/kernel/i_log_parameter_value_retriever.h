#pragma once
#include <string>

namespace kernel {

// Supplies the player's level and mode to analytics events.
class ILogParameterValueRetriever {
public:
    virtual ~ILogParameterValueRetriever() = default;
    virtual int Level() const = 0;
    virtual std::string Mode() const = 0;
};

}  // namespace kernel
