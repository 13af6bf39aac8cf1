#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

// One line of a scenario script, checked before anything runs.
struct ScenarioCommand {
    enum class Kind {
        Wait, Frames, Down, Move, Up, Drag, Tap, Back, Background, Foreground, Quit, Restart,
        Board, Tray, TrayEmpty, Dump, Expect, AdClose, Key,
        // The SDK's paths a game's own screens would call (scenario_sdk_commands).
        Rewarded, AdClick, Login, LoginCancel, Logout, Dev
    };
    Kind kind = Kind::Dump;
    int line = 0;
    double seconds = 0;              // Wait
    int count = 0;                   // Frames
    float x = 0, y = 0;              // Down, Move
    int slot = 0, row = 0, col = 0;  // Drag, Tray
    std::string name;                // Tap target, Tray shape, Expect path, Key name, placement, Dev name
    int turns = 0;                   // Tray
    std::vector<std::string> rows;   // Board, top row first
    std::string op, value;           // Expect; value: Dev argument
    std::vector<std::string> fields; // Dump: only these paths (all when empty)
};

struct ScenarioError {
    int line = 0;
    std::string reason;
};

// A script runs at most 24 hours of game time (1/60 s frames), each command
// counted at the most it can run; a longer one is refused where it passes.
constexpr int64_t kMaxScriptFrames = int64_t{24} * 3600 * 60;
// A scripted finger or key waits at most this many frames for a pick-up.
constexpr int kScriptPickUpFrames = 600;
// Each restart is a new launch of the game; a script makes at most this many.
constexpr int kMaxScriptRestarts = 100;

// What a script has used of its bounds so far.
class ScriptBudget {
public:
    // False, with the reason, once `c` takes the script past a bound.
    bool Add(const ScenarioCommand& c, std::string& reason);

private:
    int64_t frames_ = 0;
    int restarts_ = 0;
};

// Parses a whole script. `#` starts a comment; blank lines are skipped.
// Returns nothing and fills `error` at the first bad line.
std::optional<std::vector<ScenarioCommand>> ParseScenario(const std::string& text, ScenarioError& error);

// A checked script kept as its text: each command is parsed again when it
// runs, so a script holds about the memory of its file however many lines
// it has.
class ScenarioScript {
public:
    // Checks every line (unless `check` is false: the launch after a
    // restart, whose lines the first launch checked) and keeps the text.
    static std::optional<ScenarioScript> Parse(std::string text, ScenarioError& error, bool check = true);
    // A script of commands already parsed.
    static ScenarioScript FromCommands(std::vector<ScenarioCommand> commands);
    // Hands each command from `startLine` on to `each` until it returns
    // false. False with `error` at a line that no longer parses (the file
    // changed since it was checked).
    bool ForEach(int startLine, const std::function<bool(const ScenarioCommand&)>& each, ScenarioError& error) const;
    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::vector<ScenarioCommand> commands_;
    bool fromCommands_ = false;
};

}  // namespace app
