#include "app/desktop/app_main.h"

#include <atomic>
#include <csignal>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/cli_options.h"
#include "app/game_bridge.h"
#include "app/game_session.h"
#include "app/log_file.h"
#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "app/script_file.h"
#include "app/desktop/windowed.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"
#include "platform/engine/tween.h"
#include "platform/engine/tap_targets.h"
#include "platform/engine/time.h"
#include "platform/headless/headless_runtime.h"
#include "platform/headless/desktop/process_handover.h"
#include "platform/headless/desktop/process_memory.h"

namespace app {
namespace {
constexpr const char* kPlayersLogName = "blockpuzzle.log";
constexpr size_t kPlayersLogBytes = 1 << 20;

std::atomic<bool> g_interrupted{false};
void OnSignal(int) { g_interrupted = true; }

// A restart is a new launch: this process becomes a fresh one that
// continues the script, so no state of this run can leak into the next and
// no process is left behind waiting for it.
int Relaunch(int argc, char** argv, int startLine) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--script-start" && i + 1 < argc) {
            ++i;
            continue;
        }
        args.emplace_back(argv[i]);
    }
    args.emplace_back("--script-start");
    args.emplace_back(std::to_string(startLine));
    const std::string why = headless::ProcessHandover::ReplaceWithNewLaunch(args);
    std::cerr << "restart: the next launch could not be started (" << why << ")" << std::endl;
    return 1;
}

// One line about what the process holds, for soak runs.
std::string MemorySample(int games) {
    const long rssKb = headless::ProcessMemory::ResidentKilobytes();
    return "{\"time\":" + std::to_string(engine::Time::unscaledTime()) + ",\"games\":" + std::to_string(games) +
           ",\"objects\":" + std::to_string(engine::Engine::ObjectCount()) + ",\"routines\":" +
           std::to_string(engine::RoutineScheduler::Count()) + ",\"tweens\":" + std::to_string(engine::Tweens::ActiveCount()) +
           ",\"rssKb\":" + std::to_string(rssKb) + "}";
}

int RunHeadless(CliOptions options, int argc, char** argv) {
    // The script is checked before anything runs.
    ScenarioScript script;
    if (!options.script.empty() && !LoadScriptFile(options, script)) return 2;

    headless::HeadlessRuntime runtime({options.width, options.height, options.seed});
    GameSession session(options);
    std::string error;
    if (!session.Start(error)) {
        std::cerr << "blockpuzzle: " << error << std::endl;
        return 2;
    }

    int code = 0;
    int restartLine = 0;
    if (!options.script.empty()) {
        ScenarioRunner runner(runtime, session);
        code = runner.Run(script, options.scriptStartLine, restartLine);
    } else {
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        if (options.autoplay) bridge::EnableAutoplay(options.strongPolicy);
        std::ofstream memory;
        if (!options.reportMemory.empty()) memory.open(options.reportMemory, std::ios::app);
        int games = 0;
        double nextTap = 0;
        double nextAway = options.awayEvery;
        while (!g_interrupted && (options.maxSeconds <= 0 || engine::Time::unscaledTimeAsDouble() < options.maxSeconds)) {
            runtime.Frame();
            // Keep the log from growing (--log has its lines already).
            if (engine::Time::frameCount() % 600 == 0) engine::Log::Drain();
            if (memory && engine::Time::frameCount() % 3600 == 0) memory << MemorySample(games) << std::endl;
            // As a player who puts the phone away now and then.
            if (options.autoplay && options.awayEvery > 0 && engine::Time::unscaledTimeAsDouble() >= nextAway) {
                runtime.Background();
                const double back = engine::Time::unscaledTimeAsDouble() + options.awayFor;
                while (!g_interrupted && engine::Time::unscaledTimeAsDouble() < back) runtime.Frame();
                runtime.Foreground();
                nextAway = engine::Time::unscaledTimeAsDouble() + options.awayEvery;
            }
            // As a player: once the game-over screen has settled, close the
            // rate popup if it is open, else tap try again; a second apart.
            if (options.autoplay && bridge::GameOverSettled() && engine::Time::unscaledTimeAsDouble() >= nextTap) {
                const bool rate = bridge::RatePopupShown();
                engine::Vec2 p;
                auto* button = engine::TapTargets::Find(rate ? "rate_close" : "try_again");
                if (button && engine::TapTargets::ScreenPoint(button, p)) {
                    runtime.PointerDownScreen(p);
                    runtime.Frame();
                    runtime.PointerUpScreen(p);
                    runtime.Frame();
                    nextTap = engine::Time::unscaledTimeAsDouble() + 1.0;
                    if (!rate) ++games;
                }
            }
        }
        if (memory) memory << MemorySample(games) << std::endl;
    }
    if (!options.screenshot.empty() && !WriteScreenshot(options.screenshot)) code = code ? code : 1;
    session.Stop();
    if (restartLine > 0 && code == 0) return Relaunch(argc, argv, restartLine);
    return code;
}
}  // namespace

int AppMain(int argc, char** argv) {
    std::string error;
    auto options = ParseCli(argc, argv, error);
    if (!options) {
        std::cerr << "blockpuzzle: " << error << "\n\n" << CliUsage();
        return 2;
    }
    if (options->help) {
        std::cout << CliUsage();
        return 0;
    }
    // The engine log: "--log -" and --verbose print it; a player's window
    // keeps it in a bounded file of the data directory instead.
    const bool toTerminal = options->logFile == "-";
    engine::Log::SetEcho(toTerminal || options->verbose);
    std::optional<LogFile> log;
    std::string logPath = toTerminal ? std::string() : options->logFile;
    const bool playersLog = logPath.empty() && !toTerminal && !options->headless;
    if (playersLog) {
        const std::string dir = ResolveDataDir(options->dataDir);
        if (!dir.empty()) logPath = dir + "/" + kPlayersLogName;
    }
    if (!logPath.empty()) {
        log.emplace(logPath, playersLog || options->scriptStartLine > 1, playersLog ? kPlayersLogBytes : 0);
        if (!log->IsOpen()) std::cerr << "blockpuzzle: cannot write the log " << logPath << std::endl;
    }
    // A player's log with nowhere to go is printed rather than lost.
    if (playersLog && !(log && log->IsOpen())) engine::Log::SetEcho(true);
    if (options->headless) return RunHeadless(*options, argc, argv);
    engine::Log::SetPrintToLog(true);
    return RunWindowed(*options);
}

}  // namespace app
