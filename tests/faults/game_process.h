#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/json_value.h"

namespace faults {

// How a game process is started.
struct LaunchOptions {
    std::vector<std::string> args;                            // after the program and the harness's --log
    std::vector<std::pair<std::string, std::string>> env;    // over the test's own environment
    std::string workDir;                                       // the game's working folder, when given
    bool asNobody = false;                                     // drop root first, so permissions bind
    double killAfterSeconds = 300;                             // a hung game is killed and reported
    std::string program;                                       // the game's file; GameBinary() when empty
};

// What one game process did.
struct GameRun {
    int exitCode = -1;        // -1 when it did not exit by itself
    int signal = 0;           // the signal that ended it, or 0
    bool killed = false;      // hung past killAfterSeconds
    long peakMemoryKb = 0;    // the most memory it held at once (resident)
    std::string out;          // stdout (dump lines of a script)
    std::string err;          // stderr
    std::vector<std::string> log;  // every engine log line, in order (from the game's --log file)

    // Every dump the script printed, parsed.
    std::vector<json::JsonValue> Dumps() const;
    std::optional<json::JsonValue> LastDump() const;
    int LogCount(const std::string& part) const;   // lines that contain `part`
    bool AnyOutputContains(const std::string& part) const;  // log, stdout or stderr
    std::string Describe() const;                  // for failure messages
};

// A member by dotted path ("prefs.best", "ads.slots"); a shared null when absent.
const json::JsonValue& At(const json::JsonValue& value, const std::string& path);

// Runs the game program in a process of its own, started from its file, so
// every run starts from a fresh engine and a crash cannot take the test
// binary down with it.
GameRun RunGame(const LaunchOptions& options);
// Several runs side by side (each in its own data directory); results in order.
std::vector<GameRun> RunGames(const std::vector<LaunchOptions>& launches);

// A game that runs in the background while a test looks at it.
class RunningGame {
public:
    explicit RunningGame(const LaunchOptions& options);
    ~RunningGame();  // a game still running is killed
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;
    int Pid() const;
    std::string OutSoFar() const;  // its standard output until now
    // Waits for it to end (killed once it runs past killAfterSeconds), or
    // ends it at once with `kill`.
    GameRun Finish(bool kill = false);

private:
    struct State;
    State* state_;
};

// The real game program: $BP_GAME_BINARY, else "blockpuzzle" in the build
// folder above the test program's own.
std::string GameBinary();

// Polls `done` every 50 ms until it holds (true) or `seconds` pass (false).
bool WaitFor(const std::function<bool()>& done, double seconds);

// The folder of the checked-in scenario scripts.
std::string ScenarioDir();
std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);

// The first launch's five tutorial moves, ending in the first normal deal.
extern const char* const kTutorialMoves;

}  // namespace faults
