// A session played in the SDL window (dummy video driver, events put into
// SDL's queue as a desktop would) is recorded, then replayed headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>

#include "game_process.h"
#include "support/temp_dir.h"

namespace {
using faults::GameRun;

// No empty line is added for a newline at the end, so lines.back() is the last written line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Puts back the newline that Lines took off each line, so an edited recording can be replayed.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

// The window part's program: beside this test program.
std::string WindowPlayerProgram() {
    std::error_code ec;
    return (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "fault_window_player").string();
}

// The tests share one recording, made once for the suite because it takes two game runs.
// recording_ is set last and stays null when a run fails, so each test first asserts it and prints
// setUpFailure_.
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

        // A session played in the window, by a program of its own (a
        // fresh engine; SDL stays out of this process).
        faults::LaunchOptions window;
        window.program = WindowPlayerProgram();
        // Uses the data folder that the first game just filled, so the window session starts from
        // that player's progress.
        window.args = {"--data-dir", dir_->File("data"), "--seed", "4242", "--record", dir_->File("session.scn"),
                       "--services", faults::ScenarioDir() + "/services/long_ads.json",
                       "--remote-config", faults::ScenarioDir() + "/remote/rate_every_2.json"};
        window.env = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
        const GameRun played = faults::RunGame(window);
        if (played.exitCode != 0) {
            // The window program's exit status is reported as the step at which it failed.
            setUpFailure_ = new std::string("the window session failed at step " + std::to_string(played.exitCode) +
                                            ": " + played.Describe());
            return;
        }
        recording_ = new std::string(faults::ReadText(dir_->File("session.scn")));
    }
    static void TearDownTestSuite() {
        // Deleting a null pointer does nothing, so this also works after a set-up that stopped
        // early.
        delete setUpFailure_;
        delete recording_;
        delete dir_;
    }

    // The data folder is named after the script: a new name gives a fresh folder, while a repeated
    // name meets what the earlier replay left. No seed or size is passed, since the recording
    // names its own.
    static GameRun Replay(const std::string& text, const std::string& name) {
        const std::string path = dir_->File(name);
        faults::WriteText(path, text);
        return faults::RunGame({{"--headless", "--data-dir", dir_->File("replay-" + name), "--script", path}});
    }
    static json::JsonValue FinalState(const std::string& text) {
        // The state is JSON after the mark "# final: ", which is 9 characters long. Without such a
        // line that parses, the result is a default value, which callers have to check.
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
    // rfind with position 0 looks just at the start of the line, so this is a "starts with" check;
    // the counts below use it too.
    EXPECT_EQ(lines[2].rfind("# prefs: {", 0), 0u);
    EXPECT_NE(lines[2].find("\"timeplay\":{\"int\":1}"), std::string::npos) << lines[2];
    EXPECT_EQ(lines.back(), "# end of recording");
    int downs = 0, moves = 0, ups = 0, backs = 0, escapes = 0, keys = 0, leaves = 0, returns = 0, quits = 0;
    for (const auto& l : lines) {
        // A comparison adds 1 when it holds and 0 otherwise. Lines with coordinates are matched by
        // their start, the others as a whole.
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
    // Each press needs its release, or a replay would be left holding a piece.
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
    // Goes through the members of the recorded state, so the replay's dump may hold more than
    // these. Comparing their Dump() text works for numbers, strings and nested values alike, and
    // the key names the one that differs.
    for (size_t i = 0; i < end.Size(); ++i) {
        const std::string& key = end.Keys()[i];
        EXPECT_EQ(last->Get(key).Dump(), end.Items()[i].Dump()) << key;
    }
    // The session really paused: a check after the Esc key holds.
    auto lines = Lines(*recording_);
    auto back = std::find(lines.begin(), lines.end(), "key esc");
    ASSERT_NE(back, lines.end());
    // Goes in after the line that follows the key press. That place exists because the recording
    // does not end with the key: its last line is the end mark.
    lines.insert(back + 2, "expect state == Pause");
    // Another script name, so this replay has its own data folder and leaves the one of
    // "replay.scn" as it was for the run below.
    GameRun paused = Replay(Joined(lines), "paused.scn");
    EXPECT_EQ(paused.exitCode, 0) << paused.Describe();
    // The same again: the replay does not depend on what the data folder holds.
    GameRun again = Replay(*recording_, "replay.scn");
    ASSERT_EQ(again.exitCode, 0) << again.Describe();
    // The first replay already played in this folder, so an equal hash shows that the leftovers
    // had no influence.
    EXPECT_EQ(again.LastDump()->Get("hash").Dump(), end.Get("hash").Dump());
}

TEST_F(RecordedSessionTest, ADamagedRecordingIsRefusedWithItsLine) {
    ASSERT_NE(recording_, nullptr) << (setUpFailure_ ? *setUpFailure_ : "");
    const auto lines = Lines(*recording_);
    size_t firstDown = 0;
    while (firstDown < lines.size() && lines[firstDown].rfind("down ", 0) != 0) ++firstDown;
    ASSERT_LT(firstDown, lines.size());
    const std::string downLine = std::to_string(firstDown + 1);

    // One damaged recording and how the game must answer: exit status 2 when the script itself is
    // refused, 1 when it runs but a check in it fails. `message` needs to be just a part of
    // stderr.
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
        // The search starts at 5, just past "down ", and finds the space between X and Y: "down
        // 3.5 7" becomes "down 3.5".
        cut[firstDown] = cut[firstDown].substr(0, cut[firstDown].find(' ', 5));  // "down X" without Y
        // Ends the file at the half line. The message must be about that line and not about the
        // missing end mark.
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
        // The object is never closed. Index 2 is the settings line, hence ":3:" in the message.
        bad[2] = "# prefs: {\"best\": 12";
        cases.push_back({"garbled settings", bad, 2, ":3: the stored settings are not a JSON object"});
    }
    {
        // A well-formed but different input: the last drop (the one the
        // board took) presses empty space instead.
        auto bad = lines;
        // Searches from the end, since the last press is the one to change. The new line is still
        // valid, so the script loads and the difference shows up while it plays.
        size_t lastDown = bad.size() - 1;
        while (lastDown > 0 && bad[lastDown].rfind("down ", 0) != 0) --lastDown;
        bad[lastDown] = "down -20 -20";
        size_t hashLine = 0;
        while (hashLine < bad.size() && bad[hashLine].rfind("expect hash", 0) != 0) ++hashLine;
        // The error is expected at the hash check that no longer holds, not at the changed press.
        cases.push_back({"changed", bad, 1, "line " + std::to_string(hashLine + 1) + ": expect hash =="});
    }
    for (const auto& c : cases) {
        // The cases share one script name and thus one data folder; each replay writes the script
        // anew.
        GameRun run = Replay(Joined(c.lines), "damaged.scn");
        EXPECT_EQ(run.exitCode, c.exit) << c.what << "\n" << run.Describe();
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    }
}


// Plays one script twice, in the window and headless, each with its own data folder. Equal hashes
// and boards show that drawing and real-time pacing do not change the game.
TEST(WindowPlaybackTest, PlaysAScriptInTheWindowAtRealSpeedToTheHeadlessState) {
    testsupport::TempDir dir;
    const std::string script = dir.File("watch.scn");
    faults::WriteText(script, "# args: --seed 77\nwait 3\ndrag 1 3 2\nframes 60\ndump\n");
    const auto start = std::chrono::steady_clock::now();
    GameRun shown = faults::RunGame({{"--data-dir", dir.File("shown"), "--script", script},
                                     {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}}});
    // Takes in the start and end of the process too, so it can serve as a lower bound but not as
    // an exact playing time.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    GameRun headless = faults::RunGame({{"--headless", "--data-dir", dir.File("headless"), "--script", script}});
    ASSERT_EQ(shown.exitCode, 0) << shown.Describe();
    ASSERT_EQ(headless.exitCode, 0) << headless.Describe();
    ASSERT_TRUE(shown.LastDump() && headless.LastDump());
    EXPECT_EQ(shown.LastDump()->Get("hash").Dump(), headless.LastDump()->Get("hash").Dump());
    EXPECT_EQ(shown.LastDump()->Get("board").Dump(), headless.LastDump()->Get("board").Dump());
    const int frames = static_cast<int>(shown.LastDump()->Get("frame").AsInt64());
    // At 60 frames a second, "wait 3" takes 180 frames and "frames 60" brings that to 240; the
    // drag adds the rest.
    EXPECT_GT(frames, 240);
    // Each frame is shown for its 1/60 s (never faster).
    EXPECT_GE(seconds, (frames - 2) / 60.0);
}

}  // namespace
