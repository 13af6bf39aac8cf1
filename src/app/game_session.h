#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/cli_options.h"
#include "platform/store/instance_lock.h"

namespace app {

// One launch of the game in a data directory: settings store, event log,
// simulated services, scenes. The engine itself is started by the runtime
// (window or headless) before Start and shut down after Stop.
class GameSession {
public:
    explicit GameSession(CliOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Opens the data directory and services and loads the first scene.
    // False with a message when the start must stop (bad services file,
    // another game open with the same data directory, ...).
    bool Start(std::string& error);
    // Like the app being closed: the background step, then everything ends.
    // `saved` runs once the background step has stored the game, before the
    // rest of the teardown.
    void Stop(const std::function<void()>& saved = {});

    const std::string& dataDir() const { return dataDir_; }
    const CliOptions& options() const { return options_; }
    // The stored settings as they were when the store opened, before the
    // game read or wrote any of them.
    const std::vector<std::pair<std::string, engine::PrefValue>>& startPrefs() const { return startPrefs_; }

private:
    // One game per data directory: false with the message when another has it.
    bool TakeDataDir(std::string& error);
    CliOptions options_;
    std::string dataDir_;
    store::InstanceLock lock_;
    std::vector<std::pair<std::string, engine::PrefValue>> startPrefs_;
    bool started_ = false;
};

// The user's data directory for the game (XDG data home), or `override`;
// empty when there is none (the page keeps its settings in its storage).
// Each platform's part of the app defines it.
std::string ResolveDataDir(const std::string& override);

}  // namespace app
