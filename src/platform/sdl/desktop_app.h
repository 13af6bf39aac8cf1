#pragma once
#include "platform/engine/application.h"

namespace sdl {

// The desktop side of the app: addresses go to the desktop's opener as one
// argument (never through a shell); quitting ends the loop.
class DesktopApp : public engine::IAppBackend {
public:
    void OpenURL(const std::string& url) override;
    void Quit() override { quit_ = true; }
    engine::NetworkReachability Reachability() const override { return reachability_; }
    void SetReachability(engine::NetworkReachability r) override { reachability_ = r; }
    bool quit() const { return quit_; }

private:
    bool quit_ = false;
    engine::NetworkReachability reachability_ = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace sdl
