#pragma once
#include <chrono>

namespace app {

// Closing the window must never wait on the network: once the game is
// saved, what is left of the teardown (worker threads of a hung transfer
// among it) gets a short budget, and a process still alive past it ends
// at once with the exit status it was going to have.
class CloseWatchdog {
public:
    // Starts counting; the process ends at `budget` from now with `code`
    // unless it has ended by itself. Once per process.
    static void Arm(std::chrono::milliseconds budget, int code);
};

}  // namespace app
