/*
 * Runs the game from a command line: AppMain parses the arguments, answers help and errors itself,
 * and passes the rest to a headless run or to the window. A headless run either plays a checked
 * script through ScenarioRunner or loops over frames until a time limit or a signal, optionally
 * with autoplay. Both ways then meet at the screenshot and the session's stop. A script that asks
 * for a restart continues in a child process, whose exit status becomes this one's.
 */
#include "app/app_main.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli_options.h"
#include "app/game_bridge.h"
#include "app/game_session.h"
#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "app/windowed.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"
#include "platform/engine/tween.h"
#include "platform/engine/tap_targets.h"
#include "platform/engine/time.h"
#include "platform/headless/headless_runtime.h"

extern char** environ;

namespace app {
namespace {
// Set from the signal handler and read by the frame loop, which then leaves normally, so the last
// memory sample, the screenshot and session.Stop still happen.
std::atomic<bool> g_interrupted{false};
void OnSignal(int) { g_interrupted = true; }

// A restart is a new launch: a fresh process continues the script, so no
// state of this run can leak into the next.
int Relaunch(int argc, char** argv, int startLine) {
    std::vector<std::string> args;
    // Drops an earlier --script-start with its value so that restarts don't pile them up:
    // "--script a.scn --script-start 12" with startLine 40 becomes "--script a.scn --script-start
    // 40".
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--script-start" && i + 1 < argc) {
            ++i;
            continue;
        }
        args.emplace_back(argv[i]);
    }
    args.emplace_back("--script-start");
    args.emplace_back(std::to_string(startLine));
    // These pointers lead into the strings of args, so args must not change from here until the
    // spawn. The list ends with a null, as posix_spawn requires.
    std::vector<char*> cargs;
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    // Puts this run's output ahead of the child's, which writes to the same stdout.
    std::cout.flush();
    pid_t pid = 0;
    // /proc/self/exe names the running binary itself, so the launch depends neither on argv[0] nor
    // on the current directory.
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, cargs.data(), environ) != 0) {
        std::cerr << "restart: the next launch could not be started" << std::endl;
        return 1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A child ended by a signal has no exit status of its own and counts as 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// One line about what the process holds, for soak runs.
std::string MemorySample(int games) {
    // The second number in statm is the resident size in pages; with 4096-byte pages, 1000 pages
    // make 4000 KB. If the file can't be read, the sample reports 0.
    long pages = 0, residentPages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &residentPages) != 2) residentPages = 0;
        std::fclose(f);
    }
    const long rssKb = residentPages * (sysconf(_SC_PAGESIZE) / 1024);
    return "{\"time\":" + std::to_string(engine::Time::unscaledTime()) + ",\"games\":" + std::to_string(games) +
           ",\"objects\":" + std::to_string(engine::Engine::ObjectCount()) + ",\"routines\":" +
           std::to_string(engine::RoutineScheduler::Count()) + ",\"tweens\":" + std::to_string(engine::Tweens::ActiveCount()) +
           ",\"rssKb\":" + std::to_string(rssKb) + "}";
}

// Returns 2 when the script can't be read or parsed or the session doesn't start; otherwise the
// script's code, or 0 after the frame loop.
int RunHeadless(const CliOptions& options, int argc, char** argv) {
    // The script is checked before anything runs.
    std::vector<ScenarioCommand> commands;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) {
            std::cerr << "blockpuzzle: cannot read script " << options.script << std::endl;
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        ScenarioError err;
        auto parsed = ParseScenario(text.str(), err);
        if (!parsed) {
            std::cerr << options.script << ":" << err.line << ": " << err.reason << std::endl;
            return 2;
        }
        commands = std::move(*parsed);
    }

    // Declared before the session, so it is destroyed after it.
    headless::HeadlessRuntime runtime({options.width, options.height, options.seed});
    GameSession session(options);
    std::string error;
    if (!session.Start(error)) {
        std::cerr << "blockpuzzle: " << error << std::endl;
        return 2;
    }

    int code = 0;
    // Only the script branch hands this on; after the frame loop it is still 0 and no relaunch
    // follows.
    int restartLine = 0;
    if (!options.script.empty()) {
        ScenarioRunner runner(runtime, session);
        code = runner.Run(commands, options.scriptStartLine, restartLine);
    } else {
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        if (options.autoplay) bridge::EnableAutoplay(options.strongPolicy);
        std::ofstream memory;
        if (!options.reportMemory.empty()) memory.open(options.reportMemory, std::ios::app);
        int games = 0;
        bool tapped = false;
        while (!g_interrupted && (options.maxSeconds <= 0 || engine::Time::unscaledTimeAsDouble() < options.maxSeconds)) {
            runtime.Frame();
            // Nobody reads the log here: keep it from growing.
            if (engine::Time::frameCount() % 600 == 0) engine::Log::Drain();
            // At 1/60 s a frame, 3600 frames are one minute of game time.
            if (memory && engine::Time::frameCount() % 3600 == 0) memory << MemorySample(games) << std::endl;
            // One tap on try again per lost game, once its screen has settled.
            const bool over = options.autoplay && bridge::GameOverSettled();
            if (over && !tapped) {
                engine::Vec2 p;
                // If the button or its screen point isn't found, tapped stays false and the next
                // pass tries again.
                if (auto* again = engine::TapTargets::Find("try_again"); again && engine::TapTargets::ScreenPoint(again, p)) {
                    runtime.PointerDownScreen(p);
                    runtime.Frame();
                    runtime.PointerUpScreen(p);
                    runtime.Frame();
                    tapped = true;
                    ++games;
                }
            }
            if (!over) tapped = false;
        }
        if (memory) memory << MemorySample(games) << std::endl;
    }
    // A failed screenshot turns a 0 into 1 but never hides an earlier failure code.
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
    if (options->headless) return RunHeadless(*options, argc, argv);
    engine::Log::SetEcho(true);
    return RunWindowed(*options);
}

}  // namespace app
