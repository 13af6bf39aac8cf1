#pragma once
#include "platform/engine/component.h"

namespace kernel {

// Extension point on the kernel's object, run before services register.
class OnServiceLoadingScript : public engine::Component {
public:
    virtual void Register() = 0;
};

}  // namespace kernel
