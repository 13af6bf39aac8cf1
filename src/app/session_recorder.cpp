/*
 * Turns live window input into script lines while passing the same input on to the engine. The
 * sink overrides in the header only queue events in held_; BeforeFrame takes them off the queue,
 * forwards them and writes their lines, and AfterFrame counts the frames that took no input. Those
 * idle frames are written as one "frames" line just before the next input. Begin must come first
 * and Finish last, with BeforeFrame and AfterFrame paired around each frame between them.
 */
#include "app/session_recorder.h"

#include <algorithm>
#include <charconv>

#include "app/keyboard_play.h"
#include "app/scenario_runner.h"
#include "app/state_hash.h"
#include "platform/engine/render.h"
#include "platform/engine/time.h"
#include "platform/headless/headless_runtime.h"
#include "platform/engine/number_text.h"

namespace app {
namespace {
// What the script parser makes of a number it reads.
float ReadBack(const std::string& text) {
    // Parsed as double and then narrowed, so the result carries the rounding of that path rather
    // than of a direct float parse.
    double d = 0;
    engine::NumberText::ParseDouble(text.data(), text.data() + text.size(), d);
    return static_cast<float>(d);
}
// Without a precision, to_chars writes the fewest digits that still identify the float, which
// always fits in 32 characters.
std::string Shortest(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

void SessionRecorder::Begin(uint64_t seed, int width, int height, const CliOptions& options,
                            const RecordingFormat::Prefs& startPrefs) {
    Line(RecordingFormat::kMarker);
    Line(RecordingFormat::ArgsLine(seed, width, height, options));
    Line(RecordingFormat::PrefsLine(startPrefs));
}

void SessionRecorder::Line(const std::string& text) {
    // Each line at once: a session that ends in a crash keeps what it played.
    out_ << text << '\n';
    out_.flush();
}

// Splits long waits: 2500000000 idle frames become two lines of 1000000000 and one of 500000000.
// With none counted it writes nothing.
void SessionRecorder::FlushIdleFrames() {
    constexpr int64_t kMaxPerLine = 1000000000;
    while (idleFrames_ > 0) {
        const int64_t n = std::min(idleFrames_, kMaxPerLine);
        Line("frames " + std::to_string(n));
        idleFrames_ -= n;
    }
}

// Returns the point as parsed back from the text, so the engine and the script line share one
// value. Without a main camera the screen coordinates serve as world coordinates.
engine::Vec3 SessionRecorder::WorldPoint(float x, float y, std::string& text) const {
    engine::Vec3 w{x, y, 0};
    if (engine::Camera* cam = engine::Camera::main()) w = cam->ScreenToWorldPoint({x, y, 0});
    const std::string tx = Shortest(w.x), ty = Shortest(w.y);
    text = tx + " " + ty;
    return {ReadBack(tx), ReadBack(ty), 0};
}

void SessionRecorder::FeedAt(Kind kind, engine::Vec3 world) {
    // Kept because a later release uses this point, not the position the window reported.
    lastScreen_ = headless::HeadlessRuntime::WorldToScreen(world);
    if (kind == Kind::Down) {
        InputSink::PointerDown(lastScreen_.x, lastScreen_.y);
    } else {
        InputSink::PointerMove(lastScreen_.x, lastScreen_.y);
    }
}

// Holds the queue first while keyboard play is busy, up to kMaxPickUpFrames, then for the tail
// frames. A key busy for 3 calls holds it for 3 plus kKeyTailFrames calls; the call after that
// returns false and may take new input in the same frame.
bool SessionRecorder::KeyStillPlaying() {
    if (!keyPlaying_) return false;
    const KeyboardPlay* play = KeyboardPlay::Main();
    if (keyBusyFrames_ < ScenarioRunner::kMaxPickUpFrames && play && play->busy()) {
        ++keyBusyFrames_;
        return true;
    }
    if (keyTailFrames_ > 0) {
        --keyTailFrames_;
        return true;
    }
    keyPlaying_ = false;
    return false;
}

void SessionRecorder::BeforeFrame() {
    if (KeyStillPlaying()) {
        // Not counted as idle, since the replayed key command waits through these frames itself.
        frameTaken_ = true;
        return;
    }
    while (!held_.empty()) {
        Held e = held_.front();
        held_.pop_front();
        if (e.kind == Kind::Move) {
            // Moves that came together are one move to where they ended.
            while (!held_.empty() && held_.front().kind == Kind::Move) {
                // Three queued moves followed by an up leave only the third move; the up stays
                // queued for the next frame.
                e = held_.front();
                held_.pop_front();
            }
            if (!pressed_) continue;  // hovering does nothing in the game
        }
        if (e.kind == Kind::Up && !pressed_) continue;
        // Earlier idle frames must be written before this input, or the replay would play it too
        // soon.
        FlushIdleFrames();
        std::string at;
        switch (e.kind) {
            case Kind::Down:
            case Kind::Move: {
                const engine::Vec3 w = WorldPoint(e.x, e.y, at);
                FeedAt(e.kind, w);
                Line((e.kind == Kind::Down ? "down " : "move ") + at);
                pressed_ = true;
                break;
            }
            case Kind::Up:
                InputSink::PointerUp(lastScreen_.x, lastScreen_.y);
                Line("up");
                pressed_ = false;
                break;
            case Kind::Back:
                InputSink::BackKey();
                Line("back");
                break;
            case Kind::Key:
                InputSink::KeyDown(e.key);
                Line(std::string("key ") + engine::KeyName(e.key));
                keyPlaying_ = true;
                keyBusyFrames_ = 0;
                keyTailFrames_ = ScenarioRunner::kKeyTailFrames;
                break;
            // frameTaken_ stays false here, so AfterFrame counts this frame as idle and it is
            // written after the "background" line.
            case Kind::Leave:
                InputSink::AppPause(true);
                InputSink::AppFocus(false);
                Line("background");
                return;  // leaving takes no frame of its own
            case Kind::Return:
                InputSink::AppFocus(true);
                InputSink::AppPause(false);
                Line("foreground");
                break;
        }
        frameTaken_ = true;
        return;
    }
}

void SessionRecorder::AfterFrame() {
    if (!frameTaken_) ++idleFrames_;
    frameTaken_ = false;
}

void SessionRecorder::Finish() {
    // Trailing idle frames go out first so that the replay reaches the same frame count before the
    // checks. Input still in held_ never reached the engine and is not written.
    FlushIdleFrames();
    const json::JsonValue state = ScenarioRunner::StateDump();
    Line(std::string(RecordingFormat::kFinal) + " " + state.Dump());
    Line("expect frame == " + std::to_string(engine::Time::frameCount()));
    Line("expect hash == \"" + state.Get("hash").AsString() + "\"");
    Line("dump");
    Line("quit");
    Line(RecordingFormat::kEnd);
}

}  // namespace app
