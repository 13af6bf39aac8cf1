#pragma once
#include <memory>
#include <string>

#include "platform/engine/draw_list.h"
#include "platform/engine/input_sink.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_KeyboardEvent;

namespace sdl {

class SdlAssets;
class SdlText;
class SdlDrawer;
class SdlAudio;

// The desktop window: portrait, resizable, high-DPI aware, vsync. Mouse and
// touch are the primary pointer, Esc and Backspace the back key; focus and
// minimise become the app's focus and pause events.
class SdlWindow {
public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False with a message when there is no display or no font.
    bool Open(int width, int height, std::string& error);
    // Feeds this frame's events to the engine; `closeRequested` when the
    // window was closed.
    void Pump(bool& closeRequested);
    void Present(const engine::DrawList& list);
    // Not minimised or hidden: there is someone to draw for.
    bool Shown() const;
    // Sleeps until an event arrives, at most `milliseconds`.
    void WaitForEvents(int milliseconds);
    // Drawable size in pixels.
    void Size(int& w, int& h) const;
    SdlAudio* audio() { return audio_.get(); }
    // Input goes through `sink` from now on (nullptr: straight to the engine).
    void SetInputSink(engine::InputSink* sink) { sink_ = sink ? sink : &direct_; }
    // A message over the window that waits for the player's OK.
    void ShowMessage(const std::string& title, const std::string& text);
    // The window keeps its current size (a recording replays at one size).
    void LockSize();

private:
    // Keyboard play's keys to the engine; F11 and Alt+Enter are the window's.
    void Key(const SDL_KeyboardEvent& key);
    void ToggleFullscreen();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlAssets> assets_;
    std::unique_ptr<SdlText> text_;
    std::unique_ptr<SdlDrawer> drawer_;
    std::unique_ptr<SdlAudio> audio_;
    bool minimised_ = false;
    // The left button and where the mouse was last, in window points.
    bool leftDown_ = false;
    int mouseX_ = 0, mouseY_ = 0;
    // Full screen by covering the display (no window manager to ask), and
    // the window's place and size to go back to.
    bool covering_ = false;
    struct {
        int x = 0, y = 0, w = 540, h = 960;
    } windowed_;
    engine::InputSink direct_;
    engine::InputSink* sink_ = &direct_;
};

// Renders a draw list off-screen with the software renderer (no display
// needed) and writes it as a PNG of the list's size.
bool RenderToPng(const engine::DrawList& list, const std::string& path, std::string& error);

}  // namespace sdl
