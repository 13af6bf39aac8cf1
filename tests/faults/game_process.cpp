#include "game_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine/data_paths.h"

extern char** environ;

namespace faults {

const char* const kTutorialMoves =
    "wait 3\ndrag 1 3 2\nwait 2.5\ndrag 1 6 4\nwait 2.5\ndrag 0 4 0\nwait 2.5\ndrag 2 4 6\nwait 2.5\ndrag 1 3 3\nwait 2.5\n";

namespace {
// How the game's --log file marks an error line.
const std::string kErrorMark = "[error] ";

// mkstemp creates the file as well as naming it, so games started side by side get different files
// and the launch code can open them without O_CREAT.
std::string TempFile(const char* what) {
    char name[] = "/tmp/bp-faults-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    return std::string(name) + (fd >= 0 ? "" : what);
}

// A newline at the end adds no empty line: "a\nb\n" gives two lines, and an empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The pointers lead into the strings of `texts`, so that vector must stay alive and unchanged
// while they are used. The null at the end tells exec and spawn where the array stops.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

// This process's environment with the launch's own values over it.
std::vector<std::string> Environment(const LaunchOptions& options) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // An inherited entry is left out when the launch names the same variable, so the child
        // does not get two values for it. With SDL_VIDEODRIVER=x11 inherited and "dummy" given,
        // just SDL_VIDEODRIVER=dummy is passed on.
        for (const auto& given : options.env) replaced = replaced || given.first == name;
        if (!replaced) env.push_back(entry);
    }
    for (const auto& [name, value] : options.env) env.push_back(name + "=" + value);
    return env;
}

// The game as nobody: only a fork can change the user. Its files are
// opened here; between the fork and the exec the child makes only system
// calls that take no lock.
pid_t ForkAsNobody(const std::string& program, char* const* argv, char* const* envp, const LaunchOptions& options,
                   const std::string& outPath, const std::string& errPath) {
    const char* workDir = options.workDir.empty() ? nullptr : options.workDir.c_str();
    // Close-on-exec keeps these descriptors out of the game; the copies that dup2 makes on 0, 1
    // and 2 do not carry the flag and survive the exec.
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out = open(outPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    const int err = open(errPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    pid_t pid = -1;
    // If a file cannot be opened there is no fork, and pid stays -1, which Finish reports as a
    // game that could not be started.
    if (in >= 0 && out >= 0 && err >= 0) pid = fork();
    if (pid == 0) {
        // Each set-up step has its own exit status, 121 to 124, so a failure before the game runs
        // can be recognised in exitCode. _exit leaves out the exit handlers and stdio buffers
        // copied from the test process.
        if (dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) _exit(121);
        if (workDir && chdir(workDir) != 0) _exit(122);
        const uid_t nobody = 65534;
        // The order matters: after setuid has given up root, the process may no longer change its
        // groups.
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(123);
        execve(program.c_str(), argv, envp);
        _exit(124);
    }
    for (const int fd : {in, out, err})
        if (fd >= 0) close(fd);
    return pid;
}

// Makes the same redirections as ForkAsNobody, but as a list of file actions that the child
// carries out in the order they were added.
pid_t SpawnGame(const std::string& program, char* const* argv, char* const* envp, const LaunchOptions& options,
                const std::string& outPath, const std::string& errPath) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_TRUNC, 0);
    if (!options.workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.workDir.c_str());
    pid_t pid = -1;
    // posix_spawn returns an error number, and after a failure pid need not hold anything useful,
    // so it is set back to -1.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The game program's own file, started fresh: nothing of this
// (multi-threaded) test process runs in it.
pid_t Launch(const std::string& program, const LaunchOptions& options, const std::string& outPath,
             const std::string& errPath, const std::string& logPath) {
    // The log first: the launch's own arguments keep their meaning, a
    // missing value at their end included.
    std::vector<std::string> args{program, "--log", logPath};
    args.insert(args.end(), options.args.begin(), options.args.end());
    std::vector<std::string> env = Environment(options);
    const std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    // Without root the user cannot be changed, so asNobody then has no effect and the game is
    // spawned as the current user. Start makes the same check before it prepares the folder.
    if (options.asNobody && geteuid() == 0) return ForkAsNobody(program, argv.data(), envp.data(), options, outPath, errPath);
    return SpawnGame(program, argv.data(), envp.data(), options, outPath, errPath);
}
}  // namespace

namespace {
// What Finish needs to know about a launched game. A pid of -1 means that no process was started,
// though the three files still have to be removed.
struct Started {
    pid_t pid = -1;
    std::string program, outPath, errPath, logPath;
    std::string nobodysFolder;  // removed at the end, or empty
    std::chrono::steady_clock::time_point deadline;
};

// The build may sit in a folder other users cannot enter (a home folder):
// a game run as nobody starts from a world-readable folder holding a copy
// of the program, and of its data unless the launch names a data folder.
std::string FolderForNobody(LaunchOptions& options, std::string& program) {
    char name[] = "/tmp/bp-nobody-XXXXXX";
    if (!mkdtemp(name)) return {};
    const std::string folder = name;
    // mkdtemp makes the folder accessible to its owner alone, so it has to be opened before
    // another user can enter it.
    chmod(name, 0755);
    std::error_code ec;
    const std::string copy = folder + "/blockpuzzle";
    if (std::filesystem::copy_file(program, copy, ec) && chmod(copy.c_str(), 0755) == 0) program = copy;
    for (const auto& e : options.env)
        if (e.first == "BP_DATA_DIR") return folder;
    const std::string patterns = folder + "/patterns.txt";
    std::filesystem::copy_file(engine::DataPaths::PatternTable(), patterns, ec);
    chmod(patterns.c_str(), 0644);
    // This changes the copy of the options that Start made, so the caller's launch stays as it
    // was.
    options.env.emplace_back("BP_DATA_DIR", folder);
    return folder;
}

Started Start(const LaunchOptions& given) {
    Started s;
    LaunchOptions options = given;
    // The path is made absolute because the child may change to workDir before the program is
    // executed, and a relative path would then be looked up from there.
    std::string program = std::filesystem::absolute(options.program.empty() ? GameBinary() : options.program).string();
    if (options.asNobody && geteuid() == 0) s.nobodysFolder = FolderForNobody(options, program);
    s.outPath = TempFile("out");
    s.errPath = TempFile("err");
    s.logPath = TempFile("log");
    // mkstemp gives access to the owner alone, but the game opens the log by its path itself,
    // perhaps as nobody.
    for (const auto& p : {s.outPath, s.errPath, s.logPath}) chmod(p.c_str(), 0666);
    // The time runs from each game's own start, so waiting for an earlier game in RunGames does
    // not give a later one more time.
    s.deadline = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(options.killAfterSeconds));
    s.program = program;
    s.pid = Launch(program, options, s.outPath, s.errPath, s.logPath);
    return s;
}

GameRun Finish(const Started& s, bool killNow = false) {
    GameRun run;
    if (killNow && s.pid > 0) kill(s.pid, SIGKILL);
    int status = 0;
    if (s.pid > 0) {
        rusage usage{};
        while (wait4(s.pid, &status, WNOHANG, &usage) == 0) {
            if (std::chrono::steady_clock::now() > s.deadline) {
                kill(s.pid, SIGKILL);
                wait4(s.pid, &status, 0, &usage);
                run.killed = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        run.peakMemoryKb = usage.ru_maxrss;
        if (!run.killed && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    }
    run.out = ReadText(s.outPath);
    run.err = s.pid > 0 ? ReadText(s.errPath) : "the game could not be started: " + s.program;
    run.log = Lines(ReadText(s.logPath));
    for (std::string& line : run.log)
        if (line.rfind(kErrorMark, 0) == 0) line.erase(0, kErrorMark.size());
    for (const auto& p : {s.outPath, s.errPath, s.logPath}) std::remove(p.c_str());
    std::error_code ec;
    if (!s.nobodysFolder.empty()) std::filesystem::remove_all(s.nobodysFolder, ec);
    return run;
}
}  // namespace

GameRun RunGame(const LaunchOptions& options) { return Finish(Start(options)); }

std::vector<GameRun> RunGames(const std::vector<LaunchOptions>& launches) {
    std::vector<Started> started;
    // The launches are started before the first wait, so they overlap. Output goes to files and
    // not pipes, so a game whose turn to be collected comes late cannot block on a full pipe.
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
    // Kills and reaps a game the test did not finish, and removes its temporary files.
    if (!state_->finished) Finish(true);
    delete state_;
}

int RunningGame::Pid() const { return state_->started.pid; }

std::string RunningGame::OutSoFar() const { return ReadText(state_->started.outPath); }

GameRun RunningGame::Finish(bool kill) {
    // Set before collecting, so the destructor does not finish the same game again after its
    // process is reaped and its files are gone.
    state_->finished = true;
    // The namespace is needed here: a plain Finish would name this member function.
    return faults::Finish(state_->started, kill);
}

std::string GameBinary() {
    if (const char* path = std::getenv("BP_GAME_BINARY")) return path;
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Two steps up from the test program: build/tests/some_test leads to build/blockpuzzle.
    return (self.parent_path().parent_path() / "blockpuzzle").string();
}

std::vector<json::JsonValue> GameRun::Dumps() const {
    std::vector<json::JsonValue> dumps;
    for (const auto& line : Lines(out)) {
        if (line.empty() || line[0] != '{') continue;
        // Other output may share stdout, so a line counts as a dump just when it parses to an
        // object with a "frame" member.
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
    // Keeps failure messages short: of 40 log lines, those from index 15 on are shown.
    const size_t from = log.size() > 25 ? log.size() - 25 : 0;
    for (size_t i = from; i < log.size(); ++i) s += "  " + log[i] + "\n";
    return s;
}

const json::JsonValue& At(const json::JsonValue& value, const std::string& path) {
    static const json::JsonValue kNull;
    const json::JsonValue* at = &value;
    size_t from = 0;
    // Goes down one name per round. For "ads.slots" the first dot is at 3, so "ads" is looked up,
    // then `from` becomes 4 and "slots" is looked up in the result. A missing name gives null and
    // ends the walk.
    while (at && from <= path.size()) {
        const size_t dot = path.find('.', from);
        at = at->Find(path.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    return at ? *at : kNull;
}

bool WaitFor(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::string ScenarioDir() {
    if (const char* dir = std::getenv("BP_SOURCE_DIR")) return std::string(dir) + "/tests/scenarios";
    return std::string(BP_SOURCE_DIR) + "/tests/scenarios";
}

// A file that cannot be opened reads as empty text, so callers that need the file must check for
// that.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a game launched afterwards reads it.
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace faults
