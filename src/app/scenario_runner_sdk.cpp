/*
 * Carries out the script commands that go through the bridge, then runs one frame before the next
 * command; a bridge call that reports false ends the command before that frame.
 */
#include <iostream>

#include "app/scenario_runner.h"
#include "app/sdk_paths.h"
#include "platform/headless/headless_runtime.h"

namespace app {

bool ScenarioRunner::ExecuteSdk(const ScenarioCommand& c, std::string& failure) {
    using K = ScenarioCommand::Kind;
    bool ok = true;
    switch (c.kind) {
        case K::Rewarded: {
            // The callback holds the list weakly and keeps its own copy of the placement, so a
            // reward that arrives after the runner is gone is dropped.
            std::weak_ptr<std::vector<std::string>> list = rewarded_;
            ok = bridge::ShowRewarded(
                c.name,
                [list, placement = c.name] {
                    if (auto l = list.lock()) l->push_back(placement);
                },
                failure);
            break;
        }
        case K::AdClick: {
            const std::string target = bridge::AdClickTarget();
            if (target.empty()) {
                // No ad on the screen: the finger meets the game.
                std::cerr << "ad click: no ad on the screen" << std::endl;
                break;
            }
            // Returns without the shared frame below; success is read from `failure`, which must
            // therefore be empty on entry.
            Tap(target, failure);
            return failure.empty();
        }
        case K::Login:
        case K::LoginCancel: ok = bridge::Login(c.kind == K::LoginCancel, failure); break;
        case K::Logout: ok = bridge::Logout(failure); break;
        case K::Dev: ok = bridge::DevOperation(c.name, c.value, failure); break;
        default: break;
    }
    if (!ok) return false;
    rt_.Frame();
    return true;
}

}  // namespace app
