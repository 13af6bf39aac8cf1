#pragma once
#include <cstdint>
#include <deque>
#include <ostream>
#include <string>

#include "app/cli_options.h"
#include "app/recording_format.h"
#include "platform/engine/input_sink.h"
#include "platform/engine/math_types.h"

namespace app {

// Writes a windowed session as a scenario script while it is played. It sits
// between the window and the engine and hands the engine exactly what the
// replay will hand it: at most one input a frame (a replayed command takes
// a frame of its own), pointer moves only while pressed, the pointer at the
// screen point its written world point maps back to, the release where the
// pointer last was, minimise / restore as leaving / returning; a focus
// change alone is left out (a script cannot say it).
class SessionRecorder : public engine::InputSink {
public:
    explicit SessionRecorder(std::ostream& out) : out_(out) {}

    // The marker, arguments and the stored settings the session starts from.
    void Begin(uint64_t seed, int width, int height, const CliOptions& options, const RecordingFormat::Prefs& startPrefs);

    void PointerDown(float x, float y) override { held_.push_back({Kind::Down, x, y}); }
    void PointerMove(float x, float y) override { held_.push_back({Kind::Move, x, y}); }
    void PointerUp(float x, float y) override { held_.push_back({Kind::Up, x, y}); }
    void BackKey() override { held_.push_back({Kind::Back, 0, 0}); }
    void KeyDown(engine::Key key) override { held_.push_back({Kind::Key, 0, 0, key}); }
    void AppPause(bool paused) override { held_.push_back({paused ? Kind::Leave : Kind::Return, 0, 0}); }
    void AppFocus(bool) override {}

    // Around every frame of the window's loop.
    void BeforeFrame();
    void AfterFrame();
    // The session ends: the state at the end, the checks the replay makes of
    // it, and the end line.
    void Finish();
    bool failed() const { return !out_; }

private:
    enum class Kind { Down, Move, Up, Back, Key, Leave, Return };
    struct Held {
        Kind kind;
        float x, y;
        engine::Key key = engine::Key::Enter;
    };
    // A replayed `key` holds the script until keyboard play has made its
    // gestures; the recording holds other input just as long.
    bool KeyStillPlaying();
    void Line(const std::string& text);
    void FlushIdleFrames();
    // World point of a screen point, rounded to what the script's text reads back as.
    engine::Vec3 WorldPoint(float x, float y, std::string& text) const;
    void FeedAt(Kind kind, engine::Vec3 world);

    std::ostream& out_;
    std::deque<Held> held_;
    int64_t idleFrames_ = 0;
    bool frameTaken_ = false;
    bool pressed_ = false;
    engine::Vec2 lastScreen_{};
    bool keyPlaying_ = false;
    int keyBusyFrames_ = 0;
    int keyTailFrames_ = 0;
};

}  // namespace app
