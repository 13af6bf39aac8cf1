#include "game_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/app_main.h"
#include "platform/engine/data_paths.h"
#include "platform/engine/log.h"

namespace faults {

const char* const kTutorialMoves =
    "wait 3\ndrag 1 3 2\nwait 2.5\ndrag 1 6 4\nwait 2.5\ndrag 0 4 0\nwait 2.5\ndrag 2 4 6\nwait 2.5\ndrag 1 3 3\nwait 2.5\n";

namespace {
std::string TempFile(const char* what) {
    char name[] = "/tmp/bp-faults-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    return std::string(name) + (fd >= 0 ? "" : what);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

[[noreturn]] void Child(const LaunchOptions& options, const std::string& outPath, const std::string& errPath,
                        const std::string& logPath) {
    const int out = open(outPath.c_str(), O_WRONLY | O_TRUNC);
    const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC);
    if (out < 0 || err < 0) _exit(120);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // Every log line, one per line, whatever the game does with its log.
    static std::FILE* logFile = std::fopen(logPath.c_str(), "w");
    if (!logFile) _exit(121);
    engine::Log::SetListener([](const engine::LogLine& line) {
        std::string text = line.text;
        for (char& c : text)
            if (c == '\n') c = ' ';
        std::fprintf(logFile, "%s\n", text.c_str());
        std::fflush(logFile);
    });
    for (const auto& [name, value] : options.env) setenv(name.c_str(), value.c_str(), 1);
    if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0) _exit(122);
    if (options.asNobody && geteuid() == 0) {
        const uid_t nobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(123);
    }
    std::vector<std::string> args{"blockpuzzle"};
    args.insert(args.end(), options.args.begin(), options.args.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!options.program.empty()) {
        execv(options.program.c_str(), argv.data());
        _exit(124);
    }
    const int code = app::AppMain(static_cast<int>(args.size()), argv.data());
    std::fflush(nullptr);
    if (options.exitAsTheProgram) std::exit(code);
    _exit(code);
}
}  // namespace

namespace {
struct Started {
    pid_t pid = -1;
    std::string outPath, errPath, logPath;
    std::string dataCopy;  // a folder nobody may read, or empty
    std::chrono::steady_clock::time_point deadline;
};

// The game's data beside the build may sit in a folder other users cannot
// enter; a game run as nobody reads a world-readable copy of it.
std::string CopyDataForNobody(LaunchOptions& options) {
    for (const auto& e : options.env)
        if (e.first == "BP_DATA_DIR") return {};
    char name[] = "/tmp/bp-data-XXXXXX";
    if (!mkdtemp(name)) return {};
    std::error_code ec;
    std::filesystem::copy_file(engine::DataPaths::PatternTable(), std::string(name) + "/patterns.txt", ec);
    chmod(name, 0755);
    chmod((std::string(name) + "/patterns.txt").c_str(), 0644);
    options.env.emplace_back("BP_DATA_DIR", name);
    return name;
}

Started Start(const LaunchOptions& given) {
    Started s;
    LaunchOptions options = given;
    if (options.asNobody) s.dataCopy = CopyDataForNobody(options);
    s.outPath = TempFile("out");
    s.errPath = TempFile("err");
    s.logPath = TempFile("log");
    for (const auto& p : {s.outPath, s.errPath, s.logPath}) chmod(p.c_str(), 0666);
    std::fflush(nullptr);
    s.deadline = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(options.killAfterSeconds));
    s.pid = fork();
    if (s.pid == 0) Child(options, s.outPath, s.errPath, s.logPath);
    return s;
}

GameRun Finish(const Started& s, bool killNow = false) {
    GameRun run;
    if (killNow && s.pid > 0) kill(s.pid, SIGKILL);
    int status = 0;
    if (s.pid > 0) {
        while (waitpid(s.pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > s.deadline) {
                kill(s.pid, SIGKILL);
                waitpid(s.pid, &status, 0);
                run.killed = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!run.killed && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    }
    run.out = ReadText(s.outPath);
    run.err = ReadText(s.errPath);
    run.log = Lines(ReadText(s.logPath));
    for (const auto& p : {s.outPath, s.errPath, s.logPath}) std::remove(p.c_str());
    std::error_code ec;
    if (!s.dataCopy.empty()) std::filesystem::remove_all(s.dataCopy, ec);
    return run;
}
}  // namespace

GameRun RunGame(const LaunchOptions& options) { return Finish(Start(options)); }

std::vector<GameRun> RunGames(const std::vector<LaunchOptions>& launches) {
    std::vector<Started> started;
    for (const auto& l : launches) started.push_back(Start(l));
    std::vector<GameRun> runs;
    for (const auto& s : started) runs.push_back(Finish(s));
    return runs;
}

struct RunningGame::State {
    Started started;
    bool finished = false;
};

RunningGame::RunningGame(const LaunchOptions& options) : state_(new State{Start(options)}) {}

RunningGame::~RunningGame() {
    if (!state_->finished) Finish(true);
    delete state_;
}

int RunningGame::Pid() const { return state_->started.pid; }

std::string RunningGame::OutSoFar() const { return ReadText(state_->started.outPath); }

GameRun RunningGame::Finish(bool kill) {
    state_->finished = true;
    return faults::Finish(state_->started, kill);
}

std::string GameBinary() {
    if (const char* path = std::getenv("BP_GAME_BINARY")) return path;
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "blockpuzzle").string();
}

std::vector<json::JsonValue> GameRun::Dumps() const {
    std::vector<json::JsonValue> dumps;
    for (const auto& line : Lines(out)) {
        if (line.empty() || line[0] != '{') continue;
        if (auto value = json::JsonValue::Parse(line); value && value->IsObject() && value->Has("frame"))
            dumps.push_back(std::move(*value));
    }
    return dumps;
}

std::optional<json::JsonValue> GameRun::LastDump() const {
    auto dumps = Dumps();
    if (dumps.empty()) return std::nullopt;
    return dumps.back();
}

int GameRun::LogCount(const std::string& part) const {
    int n = 0;
    for (const auto& line : log) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

bool GameRun::AnyOutputContains(const std::string& part) const {
    return LogCount(part) > 0 || out.find(part) != std::string::npos || err.find(part) != std::string::npos;
}

std::string GameRun::Describe() const {
    std::string s = "exit " + std::to_string(exitCode) + (killed ? " (killed: hung)" : "") +
                    (signal ? " signal " + std::to_string(signal) : "") + "\nstderr: " + err.substr(0, 2000) +
                    "\nlast log lines:\n";
    const size_t from = log.size() > 25 ? log.size() - 25 : 0;
    for (size_t i = from; i < log.size(); ++i) s += "  " + log[i] + "\n";
    return s;
}

const json::JsonValue& At(const json::JsonValue& value, const std::string& path) {
    static const json::JsonValue kNull;
    const json::JsonValue* at = &value;
    size_t from = 0;
    while (at && from <= path.size()) {
        const size_t dot = path.find('.', from);
        at = at->Find(path.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    return at ? *at : kNull;
}

std::string ScenarioDir() {
    if (const char* dir = std::getenv("BP_SOURCE_DIR")) return std::string(dir) + "/tests/scenarios";
    return std::string(BP_SOURCE_DIR) + "/tests/scenarios";
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace faults
