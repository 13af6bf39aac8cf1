/*
 * Stands in for the application backend: requests to open an address or quit only change members,
 * which the owner of the run reads back afterwards.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/engine/application.h"

namespace headless {

// No desktop: addresses are recorded instead of opened.
class HeadlessApp : public engine::IAppBackend {
public:
    void OpenURL(const std::string& url) override { opened_.push_back(url); }
    void Quit() override { quit_ = true; }
    engine::NetworkReachability Reachability() const override { return reachability_; }

    void SetReachability(engine::NetworkReachability r) override { reachability_ = r; }
    std::vector<std::string> TakeOpened() {
        std::vector<std::string> out;
        // Swapping with an empty vector hands over the list and leaves opened_ empty, so each
        // recorded address is returned once.
        out.swap(opened_);
        return out;
    }
    bool quit() const { return quit_; }

private:
    std::vector<std::string> opened_;
    bool quit_ = false;
    engine::NetworkReachability reachability_ = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace headless
