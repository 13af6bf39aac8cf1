#pragma once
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

// Parses a whole script. `#` starts a comment; blank lines are skipped.
// Returns nothing and fills `error` at the first bad line.
std::optional<std::vector<ScenarioCommand>> ParseScenario(const std::string& text, ScenarioError& error);

}  // namespace app
