// A session played in the SDL window (dummy video driver, events put into
// SDL's queue as a desktop would) is recorded, then replayed headless.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "app/window_session.h"
#include "game_process.h"
#include "platform/engine/render.h"
#include "platform/headless/headless_runtime.h"
#include "play/play_debug.h"
#include "support/temp_dir.h"

namespace {
using faults::GameRun;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

// Plays in a real window session through SDL's event queue.
class WindowPlayer {
public:
    explicit WindowPlayer(app::WindowSession& game) : game_(game) {}

    bool Frames(int n) {
        for (int i = 0; i < n; ++i)
            if (!game_.Step()) return false;
        return true;
    }
    bool FramesUntil(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most && !done(); ++i)
            if (!game_.Step()) return false;
        return done();
    }
    void Mouse(Uint32 type, engine::Vec3 world) {
        const engine::Vec2 s = headless::HeadlessRuntime::WorldToScreen(world);
        int w = 0, h = 0;
        SDL_GetWindowSize(SDL_GetWindowFromID(1), &w, &h);
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(s.x), y = static_cast<int>(static_cast<float>(h) - s.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    // Drags a tray piece so its anchor block lands on the cell; true when
    // the board took it.
    bool Drop(int slot, int row, int col) {
        engine::Vec3 anchor, held;
        if (!play::debug::SlotAnchorWorld(slot, anchor)) return false;
        const auto before = play::debug::BoardRows();
        Mouse(SDL_MOUSEBUTTONDOWN, anchor);
        if (!Frames(2) || !FramesUntil([] { return !play::debug::PickUpAnimating(); }, 600)) return false;
        if (!play::debug::DraggedAnchorWorld(held)) return false;
        // Two moves in one frame: the recording keeps the last.
        Mouse(SDL_MOUSEMOTION, {anchor.x + 0.5f, anchor.y + 0.5f, 0});
        Mouse(SDL_MOUSEMOTION, {col - (held.x - anchor.x), row - (held.y - anchor.y), 0});
        if (!Frames(2)) return false;
        Mouse(SDL_MOUSEBUTTONUP, {0, 0, 0});  // the release counts where the finger was
        if (!Frames(45)) return false;
        return play::debug::BoardRows() != before;
    }
    // Some drop of some piece that the board takes.
    bool DropAnywhere() {
        for (int slot = 0; slot < 3; ++slot) {
            engine::Vec3 anchor;
            if (!play::debug::SlotAnchorWorld(slot, anchor)) continue;
            // Free cells amid the most free space first: few drops miss.
            const auto rows = play::debug::BoardRows();
            const int n = static_cast<int>(rows.size());
            auto isFree = [&](int r, int c) {
                return r >= 0 && c >= 0 && r < n && c < n && rows[static_cast<size_t>(n - 1 - r)][static_cast<size_t>(c)] == '0';
            };
            std::vector<std::pair<int, int>> cells;  // (-room, row * n + col)
            for (int row = 0; row < n; ++row)
                for (int col = 0; col < n; ++col) {
                    if (!isFree(row, col)) continue;
                    int room = 0;
                    for (int dr = -2; dr <= 2; ++dr)
                        for (int dc = -2; dc <= 2; ++dc) room += isFree(row + dr, col + dc);
                    cells.emplace_back(-room, row * n + col);
                }
            std::sort(cells.begin(), cells.end());
            for (const auto& [room, cell] : cells)
                if (Drop(slot, cell / n, cell % n)) return true;
        }
        return false;
    }

private:
    app::WindowSession& game_;
};

// The window part, in a child process of its own (a fresh engine, and SDL
// stays out of the test process). Exit status: 0 fine, else the failed step.
int PlayAndRecord(const std::string& dataDir, const std::string& recording) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    app::CliOptions options;
    options.dataDir = dataDir;
    options.seed = 4242;
    options.seedGiven = true;
    options.record = recording;
    options.services = faults::ScenarioDir() + "/services/long_ads.json";
    options.remoteConfig = faults::ScenarioDir() + "/remote/rate_every_2.json";
    app::WindowSession game(options);
    std::string error;
    if (!game.Open(error)) {
        std::fprintf(stderr, "window: %s\n", error.c_str());
        return 10;
    }
    WindowPlayer play(game);
    engine::Vec3 anchor;
    if (!play.FramesUntil([&] { return play::debug::SlotAnchorWorld(0, anchor) || play::debug::SlotAnchorWorld(1, anchor) ||
                                        play::debug::SlotAnchorWorld(2, anchor); },
                          1200))
        return 11;
    if (!play.DropAnywhere() || !play.DropAnywhere()) return 12;
    play.Key(SDLK_ESCAPE);  // pause
    if (!play.Frames(40)) return 13;
    play.Key(SDLK_BACKSPACE);  // and on again, by the other back key
    play.Window(SDL_WINDOWEVENT_FOCUS_LOST);  // alone: not something a script can say
    if (!play.Frames(40)) return 14;
    play.Window(SDL_WINDOWEVENT_MINIMIZED);
    play.Window(SDL_WINDOWEVENT_FOCUS_LOST);
    if (!play.Frames(30)) return 15;
    play.Window(SDL_WINDOWEVENT_RESTORED);
    play.Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    if (!play.Frames(30)) return 16;
    if (!play.DropAnywhere()) return 17;
    // A drop by keys, Enter pressed while the piece is still being picked
    // up: the recording holds it back as long as the replay's key 1 runs.
    play.Key(SDLK_1);
    if (!play.Frames(1)) return 19;
    play.Key(SDLK_RETURN);
    if (!play.Frames(90)) return 20;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    if (play.Frames(5)) return 18;  // the window closes
    return game.Close();
}

class RecordedSessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new testsupport::TempDir();
        // A player who has played before: past the tutorial, a game saved.
        const std::string firstGame = dir_->File("first.scn");
        faults::WriteText(firstGame, faults::kTutorialMoves);
        // Trouble here is kept for the tests to report: a failed suite set-up
        // would show as skipped tests, not as failures.
        GameRun first = faults::RunGame({{"--headless", "--data-dir", dir_->File("data"), "--script", firstGame}});
        if (first.exitCode != 0) {
            setUpFailure_ = new std::string("the first game failed: " + first.Describe());
            return;
        }

        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) _exit(PlayAndRecord(dir_->File("data"), dir_->File("session.scn")));
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            setUpFailure_ = new std::string("the window session failed at step " +
                                            std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
            return;
        }
        recording_ = new std::string(faults::ReadText(dir_->File("session.scn")));
    }
    static void TearDownTestSuite() {
        delete setUpFailure_;
        delete recording_;
        delete dir_;
    }

    static GameRun Replay(const std::string& text, const std::string& name) {
        const std::string path = dir_->File(name);
        faults::WriteText(path, text);
        return faults::RunGame({{"--headless", "--data-dir", dir_->File("replay-" + name), "--script", path}});
    }
    static json::JsonValue FinalState(const std::string& text) {
        for (const auto& line : Lines(text))
            if (line.rfind("# final: ", 0) == 0)
                if (auto v = json::JsonValue::Parse(line.substr(9))) return *v;
        return {};
    }

    static testsupport::TempDir* dir_;
    static std::string* recording_;
    static std::string* setUpFailure_;
};
testsupport::TempDir* RecordedSessionTest::dir_ = nullptr;
std::string* RecordedSessionTest::recording_ = nullptr;
std::string* RecordedSessionTest::setUpFailure_ = nullptr;

TEST_F(RecordedSessionTest, TheScriptHoldsEveryKindOfInputAndTheStartingSettings) {
    ASSERT_NE(recording_, nullptr) << (setUpFailure_ ? *setUpFailure_ : "");
    const auto lines = Lines(*recording_);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "# recording: blockpuzzle session");
    // Named in full, so the replay needs no arguments of its own.
    EXPECT_EQ(lines[1], "# args: --seed 4242 --size 540x960 --services " + faults::ScenarioDir() +
                            "/services/long_ads.json --remote-config " + faults::ScenarioDir() + "/remote/rate_every_2.json");
    EXPECT_EQ(lines[2].rfind("# prefs: {", 0), 0u);
    EXPECT_NE(lines[2].find("\"timeplay\":{\"int\":1}"), std::string::npos) << lines[2];
    EXPECT_EQ(lines.back(), "# end of recording");
    int downs = 0, moves = 0, ups = 0, backs = 0, escapes = 0, keys = 0, leaves = 0, returns = 0, quits = 0;
    for (const auto& l : lines) {
        downs += l.rfind("down ", 0) == 0;
        moves += l.rfind("move ", 0) == 0;
        ups += l == "up";
        backs += l == "back";
        escapes += l == "key esc";  // keyboard play decides what Esc is
        keys += l == "key 1" || l == "key enter";
        leaves += l == "background";
        returns += l == "foreground";
        quits += l == "quit";
    }
    EXPECT_GE(downs, 3);
    EXPECT_EQ(downs, ups);
    // The two moves of each drag that arrived in one frame are one line.
    EXPECT_EQ(moves, downs);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(leaves, 1);  // the lone focus change is not in it
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(quits, 1);
    const json::JsonValue end = FinalState(*recording_);
    EXPECT_GT(end.Get("score").AsInt(), 0);
    EXPECT_EQ(end.Get("state").AsString(), "Ingame");
    EXPECT_EQ(end.Get("fetchStatus").AsString(), "Fetched");
}

TEST_F(RecordedSessionTest, ReplaysHeadlessToTheRecordedStateAndHash) {
    ASSERT_NE(recording_, nullptr) << (setUpFailure_ ? *setUpFailure_ : "");
    GameRun run = Replay(*recording_, "replay.scn");
    ASSERT_EQ(run.exitCode, 0) << run.Describe();
    auto last = run.LastDump();
    ASSERT_TRUE(last);
    const json::JsonValue end = FinalState(*recording_);
    ASSERT_TRUE(end.IsObject());
    ASSERT_FALSE(end.Get("hash").AsString().empty());
    for (size_t i = 0; i < end.Size(); ++i) {
        const std::string& key = end.Keys()[i];
        EXPECT_EQ(last->Get(key).Dump(), end.Items()[i].Dump()) << key;
    }
    // The session really paused: a check after the Esc key holds.
    auto lines = Lines(*recording_);
    auto back = std::find(lines.begin(), lines.end(), "key esc");
    ASSERT_NE(back, lines.end());
    lines.insert(back + 2, "expect state == Pause");
    GameRun paused = Replay(Joined(lines), "paused.scn");
    EXPECT_EQ(paused.exitCode, 0) << paused.Describe();
    // The same again: the replay does not depend on what the data folder holds.
    GameRun again = Replay(*recording_, "replay.scn");
    ASSERT_EQ(again.exitCode, 0) << again.Describe();
    EXPECT_EQ(again.LastDump()->Get("hash").Dump(), end.Get("hash").Dump());
}

TEST_F(RecordedSessionTest, ADamagedRecordingIsRefusedWithItsLine) {
    ASSERT_NE(recording_, nullptr) << (setUpFailure_ ? *setUpFailure_ : "");
    const auto lines = Lines(*recording_);
    size_t firstDown = 0;
    while (firstDown < lines.size() && lines[firstDown].rfind("down ", 0) != 0) ++firstDown;
    ASSERT_LT(firstDown, lines.size());
    const std::string downLine = std::to_string(firstDown + 1);

    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int exit;
        std::string message;
    };
    std::vector<Case> cases;
    {
        auto cut = std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(lines.size() / 2));
        cases.push_back({"cut short at a line's end", cut, 2,
                         ":" + std::to_string(cut.size()) + ": the recording is cut short"});
    }
    {
        auto cut = lines;
        cut[firstDown] = cut[firstDown].substr(0, cut[firstDown].find(' ', 5));  // "down X" without Y
        cut.resize(firstDown + 1);
        cases.push_back({"cut inside a line", cut, 2, ":" + downLine + ": down takes X Y in world units"});
    }
    {
        auto bad = lines;
        bad[firstDown] = "down 3.5 zz";
        cases.push_back({"garbled", bad, 2, ":" + downLine + ": down takes X Y in world units"});
    }
    {
        auto bad = lines;
        bad[2] = "# prefs: {\"best\": 12";
        cases.push_back({"garbled settings", bad, 2, ":3: the stored settings are not a JSON object"});
    }
    {
        // A well-formed but different input: the last drop (the one the
        // board took) presses empty space instead.
        auto bad = lines;
        size_t lastDown = bad.size() - 1;
        while (lastDown > 0 && bad[lastDown].rfind("down ", 0) != 0) --lastDown;
        bad[lastDown] = "down -20 -20";
        size_t hashLine = 0;
        while (hashLine < bad.size() && bad[hashLine].rfind("expect hash", 0) != 0) ++hashLine;
        cases.push_back({"changed", bad, 1, "line " + std::to_string(hashLine + 1) + ": expect hash =="});
    }
    for (const auto& c : cases) {
        GameRun run = Replay(Joined(c.lines), "damaged.scn");
        EXPECT_EQ(run.exitCode, c.exit) << c.what << "\n" << run.Describe();
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    }
}


TEST(WindowPlaybackTest, PlaysAScriptInTheWindowAtRealSpeedToTheHeadlessState) {
    testsupport::TempDir dir;
    const std::string script = dir.File("watch.scn");
    faults::WriteText(script, "# args: --seed 77\nwait 3\ndrag 1 3 2\nframes 60\ndump\n");
    const auto start = std::chrono::steady_clock::now();
    GameRun shown = faults::RunGame({{"--data-dir", dir.File("shown"), "--script", script},
                                     {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}}});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    GameRun headless = faults::RunGame({{"--headless", "--data-dir", dir.File("headless"), "--script", script}});
    ASSERT_EQ(shown.exitCode, 0) << shown.Describe();
    ASSERT_EQ(headless.exitCode, 0) << headless.Describe();
    ASSERT_TRUE(shown.LastDump() && headless.LastDump());
    EXPECT_EQ(shown.LastDump()->Get("hash").Dump(), headless.LastDump()->Get("hash").Dump());
    EXPECT_EQ(shown.LastDump()->Get("board").Dump(), headless.LastDump()->Get("board").Dump());
    const int frames = static_cast<int>(shown.LastDump()->Get("frame").AsInt64());
    EXPECT_GT(frames, 240);
    // Each frame is shown for its 1/60 s (never faster).
    EXPECT_GE(seconds, (frames - 2) / 60.0);
}

}  // namespace
