#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/game_session.h"
#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "platform/headless/headless_runtime.h"

namespace apptest {

// Plays a scenario script in a running session through to its end; a bad
// line or a failed check fails the test.
inline void PlayScript(headless::HeadlessRuntime& runtime, app::GameSession& session, const std::string& script) {
    app::ScenarioError parseError;
    auto commands = app::ParseScenario(script, parseError);
    ASSERT_TRUE(commands.has_value()) << parseError.line << ": " << parseError.reason;
    app::ScenarioRunner runner(runtime, session);
    int restartLine = 0;
    ASSERT_EQ(runner.Run(*commands, 1, restartLine), 0) << script;
}

// Starts the session, then plays the script.
inline void StartAndPlay(headless::HeadlessRuntime& runtime, app::GameSession& session, const std::string& script) {
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    PlayScript(runtime, session, script);
}

}  // namespace apptest
