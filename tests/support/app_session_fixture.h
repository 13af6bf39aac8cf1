#pragma once
// The whole app on a headless engine (loading scene, main scene, services)
// on the test's own data directory, driven by scenario commands. For suites
// that link the app layer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/cli_options.h"
#include "app/game_session.h"
#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "platform/headless/headless_runtime.h"
#include "support/temp_dir.h"

namespace testsupport {

// The first launch's five tutorial maps, ending in the first normal deal.
inline constexpr const char* kTutorialScript =
    "wait 3\ndrag 1 3 2\nwait 2.5\ndrag 1 6 4\nwait 2.5\ndrag 0 4 0\nwait 2.5\ndrag 2 4 6\nwait 2.5\ndrag 1 3 3\nwait 2.5\n";

class AppSessionTest : public ::testing::Test {
protected:
    void TearDown() override { Quit(); }

    // One launch of the app.
    void Launch() {
        runtime_ = std::make_unique<headless::HeadlessRuntime>();
        app::CliOptions options;
        options.headless = true;
        options.dataDir = dir_.File("data");
        session_ = std::make_unique<app::GameSession>(options);
        std::string error;
        ASSERT_TRUE(session_->Start(error)) << error;
    }
    void Quit() {
        if (session_) session_->Stop();
        session_.reset();
        runtime_.reset();
    }
    // Runs scenario commands on the running app (launching it first if needed).
    void Run(const std::string& script) {
        if (!session_) Launch();
        app::ScenarioError parseError;
        auto commands = app::ParseScenario(script, parseError);
        ASSERT_TRUE(commands.has_value()) << parseError.line << ": " << parseError.reason;
        app::ScenarioRunner runner(*runtime_, *session_);
        int restartLine = 0;
        ASSERT_EQ(runner.Run(*commands, 1, restartLine), 0);
    }

    TempDir dir_;
    std::unique_ptr<headless::HeadlessRuntime> runtime_;
    std::unique_ptr<app::GameSession> session_;
};

}  // namespace testsupport
