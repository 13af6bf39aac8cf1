#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "app/cli_options.h"

namespace app {

// One game in the desktop window, a frame at a time: the window's loop runs
// it, and so can a test that puts events into the window's queue. With
// `--record` the frames are the fixed 1/60 s of headless runs (and real time
// follows the frames), so the written script replays exactly; otherwise a
// frame takes the real time that passed.
class WindowSession {
public:
    explicit WindowSession(CliOptions options);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // The window, the engine, the game and the recording file; false with a
    // message (exit status 2).
    bool Open(std::string& error);
    // One frame: the window's events, the game, the picture. False once the
    // session is over (window closed, the game quit).
    bool Step();
    // Ends it: the recording's last lines, the unfinished game saved.
    // Returns the exit status.
    int Close();
    // For a program that ends with the window: once the game is saved,
    // Close and everything after it (threads still waiting on the network)
    // get `budget`, then the process ends with Close's status.
    void EndProcessWithin(std::chrono::milliseconds budget) { closeBudget_ = budget; }

private:
    struct Parts;
    CliOptions options_;
    std::chrono::milliseconds closeBudget_{0};
    std::unique_ptr<Parts> parts_;
};

}  // namespace app
