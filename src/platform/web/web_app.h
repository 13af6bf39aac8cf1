#pragma once
#include "platform/engine/application.h"

namespace web {

// The page as the app's operating system: addresses open in a new window
// (engine::Application has filtered them), quitting ends the game in the
// page, and the browser's online flag counts beside the simulated network.
class WebApp : public engine::IAppBackend {
public:
    void OpenURL(const std::string& url) override;
    void Quit() override;
    engine::NetworkReachability Reachability() const override;
    void SetReachability(engine::NetworkReachability r) override { reachability_ = r; }
    bool quit() const { return quit_; }

private:
    engine::NetworkReachability reachability_ = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    bool quit_ = false;
};

}  // namespace web
