#include "app/close_watchdog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace app {
namespace {
std::atomic<int> g_code{0};
std::atomic<bool> g_armed{false};
}  // namespace

void CloseWatchdog::Arm(std::chrono::milliseconds budget, int code) {
    g_code = code;
    if (g_armed.exchange(true)) return;
    // Detached: it must not be joined by the very teardown it watches.
    std::thread([budget] {
        std::this_thread::sleep_for(budget);
        std::fflush(nullptr);
        std::_Exit(g_code.load());
    }).detach();
}

void CloseWatchdog::SetCode(int code) { g_code = code; }

}  // namespace app
