// F11 in the window under a bare X server (Xvfb) and under a window
// manager (openbox): after every switch, both ways, the window has the
// size it should and the game is drawn for that size: the banner band at
// its bottom lies centred in the window, as wide as the design's frame.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game_process.h"
#include "platform/process/child_process.h"
#include "support/temp_dir.h"

// Runs the game on a private Xvfb screen, first bare and then with openbox, and sends F11 to its
// window four times. After each key it polls until xwininfo's geometry and a picture taken by xwd
// agree on the expected size and the banner check finds no problem. XDisplay runs the X tools
// against one display and passes their output through files in the case's temp directory, while
// Background owns the server and the window manager. The order of the locals in the loop matters:
// they go in reverse, so the game ends before the window manager, that before the server, and the
// directory last.
extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kScreenW = 1280, kScreenH = 1024;

// A helper program in the background, ended when this goes.
class Background {
public:
    explicit Background(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        // These hold pointers into args and env, so neither vector may change or go before
        // posix_spawn has returned. Both lists must end in a null pointer.
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // posix_spawn returns the error instead of setting errno and does not search PATH, so
        // args[0] must be a full path. On failure pid_ goes back to -1, which keeps the destructor
        // from signalling anything.
        if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // Waits with no time limit after SIGTERM, so the child is gone and reaped before the next
    // local in the test is torn down.
    ~Background() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    // Tells only that the spawn worked, not that the program is ready; the test waits for the
    // server's socket separately.
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

bool Installed(const char* path) { return access(path, X_OK) == 0; }


struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Keeps a reference to the temp directory, which must outlive it.
class XDisplay {
public:
    XDisplay(testsupport::TempDir& dir, int number) : dir_(dir), name_(":" + std::to_string(number)) {}
    const std::string& name() const { return name_; }

    // DISPLAY is set through env for the tool alone, so the test process keeps its own
    // environment. A failing tool gives the same empty string as one that printed nothing. Every
    // call writes the same tool.out, so calls must not overlap.
    std::string Run(std::vector<std::string> args) {
        const std::string out = dir_.File("tool.out");
        std::vector<std::string> withEnv = {"/usr/bin/env", "DISPLAY=" + name_};
        withEnv.insert(withEnv.end(), args.begin(), args.end());
        if (process::RunToEnd(withEnv, out) != 0) return {};
        return faults::ReadText(out);
    }
    std::optional<std::string> GameWindow() {
        std::istringstream ids(Run({"/usr/bin/xdotool", "search", "--name", "Block Puzzle"}));
        std::string id;
        // xdotool prints one id a line and the first is taken; no output means the window is not
        // up yet.
        if (ids >> id) return id;
        return std::nullopt;
    }
    Rect Geometry(const std::string& window) {
        Rect r;
        std::istringstream in(Run({"/usr/bin/xwininfo", "-id", window}));
        for (std::string line; std::getline(in, line);) {
            auto value = [&](const char* key, int& out) {
                // Reads the number after the last colon; stoi skips the blanks before it. The
                // search minds case, so "Width" does not match xwininfo's "Border width" line.
                if (line.find(key) != std::string::npos) out = std::stoi(line.substr(line.rfind(':') + 1));
            };
            value("Absolute upper-left X", r.x);
            value("Absolute upper-left Y", r.y);
            value("Width", r.w);
            value("Height", r.h);
        }
        return r;
    }
    // The window's picture as 0xRRGGBB values, row by row from the top.
    bool Capture(const std::string& window, std::vector<uint32_t>& pixels, int& width, int& height) {
        const std::string path = dir_.File("window.xwd");
        Run({"/usr/bin/sh", "-c", "xwd -silent -id " + window + " > " + path});
        const std::string d = faults::ReadText(path);
        // Stops a failed or empty capture before the header is read: the highest field used is 19,
        // bytes 76 to 79.
        if (d.size() < 100) return false;
        // Header fields are big-endian whatever the host: the bytes 00 00 05 00 give 1280.
        auto field = [&](int i) {
            const auto* p = reinterpret_cast<const unsigned char*>(d.data()) + 4 * i;
            return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
        };
        // Xvfb's 24-bit screen keeps four bytes a pixel, blue first.
        const uint32_t headerSize = field(0), w = field(4), h = field(5), bytesPerLine = field(12), colours = field(19);
        // The pixels follow the header and a colour table of 12 bytes an entry.
        const size_t offset = headerSize + size_t{colours} * 12;
        // Must pass before the loop below, which reads without further checks. Rows may be padded,
        // hence bytesPerLine may exceed w * 4, and a file cut short is refused. The outputs are
        // still untouched on every failing return.
        if (w == 0 || h == 0 || w > 8192 || h > 8192 || bytesPerLine < w * 4 || d.size() < offset + size_t{bytesPerLine} * h)
            return false;
        pixels.assign(size_t{w} * h, 0);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x) {
                const auto* p = reinterpret_cast<const unsigned char*>(d.data()) + offset + y * bytesPerLine + x * 4;
                // The fourth byte is dropped: 10 20 30 00 becomes 0x302010.
                pixels[size_t{y} * w + x] = (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
            }
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }

private:
    testsupport::TempDir& dir_;
    std::string name_;
};

bool White(uint32_t p) { return ((p >> 16) & 0xff) > 225 && ((p >> 8) & 0xff) > 225 && (p & 0xff) > 225; }

// The banner band a few rows above the window's bottom: drawn, as wide as
// the design's frame for this window, centred in it.
std::string BannerProblem(const std::vector<uint32_t>& picture, int w, int h) {
    const int y = h - 6;
    if (y < 0) return "an empty window";
    int left = -1, right = -1;
    // Only the outermost white pixels count, so whatever the banner shows between them does not
    // matter.
    for (int x = 0; x < w; ++x)
        if (White(picture[static_cast<size_t>(y) * w + x])) {
            if (left < 0) left = x;
            right = x;
        }
    if (left < 0) return "no banner drawn at the window's bottom";
    // Multiplies before dividing, since 540 / 960 alone is 0 in integers. At 1280x1024 this gives
    // 576, so a centred band runs from x 352 to 927 with 352 pixels free on either side.
    const int frameW = std::min(w, h * 540 / 960);
    const int marginR = w - 1 - right;
    if (std::abs(left - marginR) > 4 || std::abs((right - left + 1) - frameW) > 6)
        return "banner from x " + std::to_string(left) + " to " + std::to_string(right) + " in a window " +
               std::to_string(w) + " wide";
    // An empty string means no problem; drawnAs relies on that.
    return {};
}

struct DesktopCase {
    const char* name;
    bool windowManager;
};

TEST(WindowFullScreen, F11IsDrawnAfterEverySwitchWithAndWithoutAWindowManager) {
    for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xdotool", "/usr/bin/xwd", "/usr/bin/xwininfo", "/usr/bin/openbox"})
        if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    const DesktopCase cases[] = {{"bare X server", false}, {"openbox", true}};
    // An even number from 200 to 998, two apart for neighbouring pids because each run uses two
    // displays: pid 1234 starts at 268 and takes 269 for its second case.
    int number = 200 + static_cast<int>(getpid() % 400) * 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        // A display number another run holds is taken: the next one then.
        while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
        XDisplay display(dir, number++);
        Background server({"/usr/bin/Xvfb", display.name(), "-screen", "0",
                           std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24", "-nolisten", "tcp"});
        ASSERT_TRUE(server.started());
        // The socket's name has the number without the colon: ":268" becomes X268. Clients started
        // before it exists could not connect.
        ASSERT_TRUE(faults::WaitFor([&] { return fs::exists("/tmp/.X11-unix/X" + display.name().substr(1)); }, 10));
        std::optional<Background> wm;
        if (c.windowManager) {
            wm.emplace(std::vector<std::string>{"/usr/bin/openbox"}, std::vector<std::string>{"DISPLAY=" + display.name()});
            // Nothing here reports when openbox has taken over the screen, so it gets a second
            // before the game's window appears.
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        faults::LaunchOptions launch;
        launch.args = {"--data-dir", dir.File("data")};
        launch.env = {{"DISPLAY", display.name()}, {"SDL_AUDIODRIVER", "dummy"}};
        faults::RunningGame game(launch);
        std::string window;
        // The launch under ASan on a loaded two-core machine took over 20 s;
        // what is tested is the switching, not how fast the window comes up.
        ASSERT_TRUE(faults::WaitFor([&] {
            if (auto id = display.GameWindow()) window = *id;
            return !window.empty();
        }, 60));
        Rect windowed;
        std::vector<uint32_t> picture;
        std::string problem;
        // One polling step: size first, then the picture. Each failing try overwrites problem, so
        // the message printed after a timeout gives the last reason seen.
        auto drawnAs = [&](bool full) {
            const Rect r = display.Geometry(window);
            if (full && (r.x != 0 || r.y != 0 || r.w != kScreenW || r.h != kScreenH)) {
                problem = "not full screen: " + std::to_string(r.w) + "x" + std::to_string(r.h);
                return false;
            }
            // Only the size is compared on the way back; the window may return to another place.
            if (!full && (r.w != windowed.w || r.h != windowed.h)) {
                problem = "not back to the window: " + std::to_string(r.w) + "x" + std::to_string(r.h);
                return false;
            }
            int w = 0, h = 0;
            problem = display.Capture(window, picture, w, h) ? BannerProblem(picture, w, h) : "no window capture";
            // Geometry and picture come from separate tool runs, so a resize between them shows up
            // here and the poll tries again.
            if (problem.empty() && (w != r.w || h != r.h)) problem = "the picture is not the window's size";
            return problem.empty();
        };
        // Has to be read before the first drawnAs(false), which compares against it. The wait that
        // follows also covers loading, until the banner is drawn.
        windowed = display.Geometry(window);
        ASSERT_TRUE(faults::WaitFor([&] { return drawnAs(false); }, 60)) << problem;
        for (bool full : {true, false, true, false}) {
            // Sent once per switch, outside the wait, because a second F11 would switch back.
            // Naming the window makes the key independent of focus, which no window manager sets
            // in the bare case.
            display.Run({"/usr/bin/xdotool", "key", "--window", window, "F11"});
            EXPECT_TRUE(faults::WaitFor([&] { return drawnAs(full); }, 5)) << (full ? "to full screen: " : "back: ") << problem;
        }
        ::kill(game.Pid(), SIGTERM);
        EXPECT_EQ(game.Finish().exitCode, 0);
    }
}

}  // namespace
