/*
 * Start either calls the hook synchronously or hands over to a routine that polls the kernel's
 * static flag each frame.
 */
#include "sdk/kernel/kernel_loaded_view.h"

#include "sdk/kernel/kernel.h"

namespace kernel {

void KernelLoadedView::Start() {
    if (Kernel::IsReady()) {
        OnKernelLoaded();
        return;
    }
    StartRoutine(WaitForKernel());
}

engine::Routine KernelLoadedView::WaitForKernel() {
    while (!Kernel::IsReady()) co_await engine::NextFrame();
    OnKernelLoaded();
}

}  // namespace kernel
