/*
 * Drives a SessionRecorder through simulated window frames and compares the script it writes with
 * the expected lines. Input goes to the recorder, which passes it on to the engine and writes
 * commands to a stream. Quiet frames are gathered into one count, and Finish adds the closing
 * checks.
 */
#include "app/session_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "support/headless_fixture.h"

namespace {

// Drops empty lines and comments, leaving the commands a replay would run.
std::vector<std::string> Commands(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.push_back(line);
    return out;
}

// Frames of a window loop: what arrives before each frame, then the frame.
class SessionRecorderTest : public testsupport::HeadlessTest {
protected:
    // The order matters: input arrives first, and BeforeFrame and AfterFrame must enclose the
    // engine's frame.
    void Frame(const std::function<void(app::SessionRecorder&)>& arrive = {}) {
        if (arrive) arrive(recorder_);
        recorder_.BeforeFrame();
        engine::Engine::Frame(headless::HeadlessRuntime::kFrameStep);
        recorder_.AfterFrame();
    }
    std::vector<std::string> Written() { return Commands(out_.str()); }

    // Declared before the recorder, which is built on this stream and must not outlive it.
    std::ostringstream out_;
    app::SessionRecorder recorder_{out_};
};

TEST_F(SessionRecorderTest, EachInputGetsAFrameOfItsOwnAndTheFramesBetweenAreCounted) {
    Frame();
    Frame([](auto& r) { r.PointerDown(10, 20); });
    Frame([](auto& r) {
        r.PointerMove(11, 21);
        r.PointerMove(12.5f, 22);
    });
    Frame([](auto& r) {
        r.PointerUp(99, 99);
        r.BackKey();  // waits for the next frame
    });
    Frame();
    Frame();
    Frame([](auto& r) { r.AppPause(true); });
    Frame([](auto& r) { r.AppPause(false); });
    Frame();
    Frame();
    // The two moves merge into the last one, and back uses up the first of the two empty frames,
    // leaving "frames 1". The app changes take no frame of their own, so the frame run in the
    // background is counted separately. The three frames from foreground on are still unwritten,
    // as a count goes out only when another line follows or at Finish.
    const std::vector<std::string> want = {"frames 1", "down 10 20", "move 12.5 22", "up",         "back",
                                           "frames 1", "background", "frames 1",    "foreground"};
    EXPECT_EQ(Written(), want);
}

TEST_F(SessionRecorderTest, TheEngineSeesWhatTheReplayWillFeedIt) {
    Frame([](auto& r) { r.PointerDown(10, 20); });
    EXPECT_TRUE(engine::Input::GetMouseButtonDown());
    Frame([](auto& r) { r.PointerMove(30.25f, 40); });
    EXPECT_FLOAT_EQ(engine::Input::mousePosition().x, 30.25f);
    // The release is where the finger last was, as in a replayed "up".
    Frame([](auto& r) { r.PointerUp(500, 500); });
    EXPECT_TRUE(engine::Input::GetMouseButtonUp());
    EXPECT_FLOAT_EQ(engine::Input::mousePosition().x, 30.25f);
    EXPECT_FLOAT_EQ(engine::Input::mousePosition().y, 40);
}

TEST_F(SessionRecorderTest, LeavesOutWhatAScriptCannotSayAndTheGameNeverSees) {
    Frame([](auto& r) {
        r.PointerMove(5, 5);  // hovering, no press
        r.AppFocus(false);    // a focus change alone
    });
    EXPECT_TRUE(engine::Application::isFocused());
    Frame([](auto& r) {
        r.PointerUp(5, 5);  // a release without a press
        r.AppFocus(true);
    });
    EXPECT_FALSE(engine::Input::GetMouseButtonUp());
    // Two frames have run, but their count is still pending, so even that is not written.
    EXPECT_TRUE(Written().empty());
}

TEST_F(SessionRecorderTest, EndsWithTheStateChecksAndTheEndLine) {
    Frame([](auto& r) { r.BackKey(); });
    Frame();
    Frame();
    recorder_.Finish();
    const auto lines = Written();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], "frames 2");
    // The frame of the back key counts too: 1 + 2 = 3.
    EXPECT_EQ(lines[2], "expect frame == 3");
    EXPECT_EQ(lines[3].rfind("expect hash == \"", 0), 0u);
    // Sixteen characters stand between the quotes, the width of a 64-bit hash in hex.
    EXPECT_EQ(lines[3].size(), std::string("expect hash == \"\"").size() + 16);
    EXPECT_EQ(lines[4], "dump");
    EXPECT_EQ(lines[5], "quit");
    // Commands drops comment lines, so these two are looked for in the raw text.
    EXPECT_NE(out_.str().find("\n# final: {\"frame\":3,"), std::string::npos);
    // The end line is 18 characters plus its line break, hence 19.
    EXPECT_EQ(out_.str().substr(out_.str().size() - 19), "# end of recording\n");
}

}  // namespace
