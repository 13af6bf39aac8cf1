#include "app/close_watchdog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#ifndef BP_NO_THREADS
#include <thread>
#endif

namespace app {
namespace {
std::atomic<bool> g_armed{false};
}  // namespace

void CloseWatchdog::Arm(std::chrono::milliseconds budget, int code) {
    if (g_armed.exchange(true)) return;
#ifdef BP_NO_THREADS
    // The browser build has no threads and no window to close: nothing waits.
    (void)budget;
    (void)code;
#else
    // Detached: it must not be joined by the very teardown it watches.
    std::thread([budget, code] {
        std::this_thread::sleep_for(budget);
        std::fflush(nullptr);
        std::_Exit(code);
    }).detach();
#endif
}

}  // namespace app
