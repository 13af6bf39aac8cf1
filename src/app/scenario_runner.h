#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/cli_options.h"
#include "app/scenario_script.h"
#include "platform/json/json_value.h"

namespace headless {
class HeadlessRuntime;
}

namespace app {

class GameSession;

// Runs scripted commands against a headless game and prints dumps as JSON
// lines on stdout. Exit codes: 0 fine, 1 an expectation failed or the game
// could not start, 2 a bad script.
class ScenarioRunner {
public:
    // How long a scripted finger or key waits for a pick-up to finish, at most.
    static constexpr int kMaxPickUpFrames = kScriptPickUpFrames;
    // Frames a `key` command runs after its first one and the busy ones: a
    // press and its release land one frame each.
    static constexpr int kKeyTailFrames = 2;

    ScenarioRunner(headless::HeadlessRuntime& runtime, GameSession& session);

    // Runs the commands from `startLine` on. A `restart` ends this process's
    // part: `restartLine` tells the caller where the next launch continues.
    int Run(const ScenarioScript& script, int startLine, int& restartLine);
    int Run(const std::vector<ScenarioCommand>& commands, int startLine, int& restartLine);

    // The object a dump would print now (without taking the "since the
    // previous dump" lists).
    json::JsonValue BuildDump();
    // The part of a dump that is the game's state alone (no run lists such
    // as sounds or events); any front end can build it.
    static json::JsonValue StateDump();

private:
    bool Execute(const ScenarioCommand& c, std::string& failure);
    void Collect();
    // Empties the "since the previous dump" lists; with `printed`, only those named.
    void TakeLists(const std::vector<std::string>& printed = {});
    void PrintFields(const std::vector<std::string>& fields);
    // A field dump naming a field the dump does not have; empty when all are known.
    std::string UnknownField(const ScenarioScript& script, int startLine);
    bool Expect(const ScenarioCommand& c, std::string& failure);
    bool Check(const json::JsonValue* got, const ScenarioCommand& c, std::string& failure);
    void Tap(const std::string& name, std::string& failure);
    bool Drag(const ScenarioCommand& c, std::string& failure);
    // One key of keyboard play, then the frames its gestures take.
    void PressKey(const std::string& name);
    // The commands that reach the SDK (scenario_runner_sdk.cpp).
    bool ExecuteSdk(const ScenarioCommand& c, std::string& failure);

    headless::HeadlessRuntime& rt_;
    GameSession& session_;
    std::vector<std::string> log_, opened_;
    std::vector<json::JsonValue> sounds_, events_;
    // Placements whose reward ran since the previous dump; shared with the
    // reward callbacks, which may outlive this runner.
    std::shared_ptr<std::vector<std::string>> rewarded_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace app
