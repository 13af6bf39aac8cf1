#pragma once
#include "platform/engine/component.h"

namespace kernel {

// Extension point on the kernel's object, run once the kernel is loaded.
class OnServiceLoadedScript : public engine::Component {
public:
    virtual void Register() = 0;
};

}  // namespace kernel
