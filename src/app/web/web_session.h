#pragma once
#include <memory>
#include <string>

namespace app {

// One game in the page, a frame at a time from requestAnimationFrame: the
// page's canvas, storage, audio and fetch behind the engine, the same game
// session as the desktop window's.
class WebSession {
public:
    WebSession();
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // `query` is the page's query string (seed=N, remote-config=URL);
    // width and height the canvas in device pixels. False with a message.
    bool Start(const std::string& query, int width, int height, std::string& error);
    // One frame of `dtMs` real milliseconds, then the picture.
    void Frame(double dtMs);
    void Resize(int width, int height);
    // Canvas device pixels, origin top-left; kind 0 down, 1 move, 2 up.
    void Pointer(int kind, float x, float y);
    // A key of keyboard play, by the page's code (engine::Key order).
    void Key(int code);
    void Back();
    void Pause(bool paused);
    void Focus(bool focused);
    // The page is left: the unfinished game is saved.
    void Stop();
    // The home panel shows (and the game is not stopped).
    bool OnHome() const;

    // Answers a test's question about the running game, as one JSON line:
    // "dump" (the scenario runner's state dump), "slot S", "held", "cell R C",
    // "tap NAME" (canvas device pixels {"x":..,"y":..}, or null).
    static std::string Probe(const std::string& question);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace app
