#pragma once
#include "platform/engine/component.h"

namespace kernel {

// Base of views that need the services: OnKernelLoaded runs at the first
// frame when the kernel is ready, otherwise on the first frame it becomes
// ready (waiting as long as it takes).
class KernelLoadedView : public engine::Component {
public:
    void Start() override;
    virtual void OnKernelLoaded() {}

private:
    engine::Routine WaitForKernel();
};

}  // namespace kernel
