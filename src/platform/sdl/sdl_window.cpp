/*
 * Runs the desktop window: it creates the SDL window and renderer, turns SDL events into engine
 * input, and shows draw lists. Open must succeed before Pump or Present, as both use what it
 * builds. Each Pump drains the event queue into the current input sink and tells the engine the
 * drawable size, and Present draws a list and flips. Mouse positions are stored in window points
 * but sent in pixels from the bottom left. A separate function draws a list into memory and saves
 * it as a PNG, with no window.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/render.h"
#include "platform/sdl/sdl_assets.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_drawer.h"
#include "platform/sdl/sdl_text.h"

namespace sdl {

SdlWindow::SdlWindow() = default;

// The helpers go before the renderer because their textures belong to it, and the drawer and the
// audio go before the assets they refer to. Left to the members' own destructors, they would be
// released only after SDL had shut down.
SdlWindow::~SdlWindow() {
    audio_.reset();
    drawer_.reset();
    text_.reset();
    assets_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // Open can fail before the font library was started, so it is closed only if it is running.
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

// Each failure returns with the reason in `error` and leaves what was made so far to the
// destructor.
bool SdlWindow::Open(int width, int height, std::string& error) {
    // Linear filtering for scaled textures. SDL reads the hint when a texture is created, so it
    // has to come before any are loaded.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() +
                "); run it without a window with: blockpuzzle --headless --autoplay";
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; a window
    // nobody sees is no game, unless someone asked for exactly that driver.
    const char* driver = SDL_GetCurrentVideoDriver();
    // With SDL_VIDEODRIVER=dummy and the dummy driver running, Open goes on; with the variable
    // unset, the same driver is refused.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        error = "no display to open a window on; run it without a window with: blockpuzzle --headless --autoplay "
                "(or --headless --script FILE)";
        return false;
    }
    window_ = SDL_CreateWindow("Block Puzzle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("the window cannot be opened (") + SDL_GetError() + "); run with --headless instead";
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 270, 480);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Software drawing is the fallback when no accelerated renderer with vsync can be had.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("no renderer for the window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        engine::Log::Info(std::string("renderer ") + info.name +
                          ((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? " with vsync" : " without vsync"));
    // The order matters: the text takes its folder from the assets, and the drawer keeps
    // references to both.
    assets_ = std::make_unique<SdlAssets>(renderer_, SdlAssets::DefaultFolder());
    text_ = std::make_unique<SdlText>(renderer_, assets_->folder());
    if (!text_->Open(error)) return false;
    drawer_ = std::make_unique<SdlDrawer>(renderer_, *assets_, *text_);
    // A missing audio device does not fail Open; the object is still made and stays silent.
    audio_ = std::make_unique<SdlAudio>(*assets_);
    return true;
}

// Gives pixels, which on a high-DPI display outnumber window points. Before Open, or when the
// query fails, it answers 540 x 960, so callers always get a usable size.
void SdlWindow::Size(int& w, int& h) const {
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        w = 540;
        h = 960;
    }
}

void SdlWindow::ShowMessage(const std::string& title, const std::string& text) {
    // Returns at once where no one could answer it (no display, the dummy driver).
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), window_);
}

void SdlWindow::LockSize() {
    if (window_) SDL_SetWindowResizable(window_, SDL_FALSE);
}

void SdlWindow::Pump(bool& closeRequested) {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Size(dw, dh);
    // Pixels per window point. With a 540 x 960 window drawn at 1080 x 1920 both are 2, so a click
    // at (100, 200) becomes x = 200 and y = 1920 - 400 = 1520.
    const float sx = static_cast<float>(dw) / ww, sy = static_cast<float>(dh) / wh;
    auto toScreen = [&](int x, int y, float& ox, float& oy) {
        ox = x * sx;
        oy = static_cast<float>(dh) - y * sy;  // the engine's origin is bottom-left
    };
    bool resized = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        float x = 0, y = 0;
        switch (e.type) {
            case SDL_QUIT: closeRequested = true; break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    leftDown_ = true;
                    // Kept in window points, not pixels, so that the spot can be mapped again
                    // after a resize.
                    mouseX_ = e.button.x;
                    mouseY_ = e.button.y;
                    toScreen(e.button.x, e.button.y, x, y);
                    sink_->PointerDown(x, y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    leftDown_ = false;
                    toScreen(e.button.x, e.button.y, x, y);
                    sink_->PointerUp(x, y);
                }
                break;
            case SDL_MOUSEMOTION:
                mouseX_ = e.motion.x;
                mouseY_ = e.motion.y;
                toScreen(e.motion.x, e.motion.y, x, y);
                sink_->PointerMove(x, y);
                break;
            case SDL_KEYDOWN: Key(e.key); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: sink_->AppFocus(false); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: sink_->AppFocus(true); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The flag lets one pause through for each minimise. It also matters for
                        // the restore event, which SDL sends after un-maximising too, when nothing
                        // was paused.
                        if (!minimised_) sink_->AppPause(true);
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        if (minimised_) sink_->AppPause(false);
                        minimised_ = false;
                        break;
                    // Only noted here; the re-fit below runs once after the queue is empty,
                    // however many size events came in.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: resized = true; break;
                    default: break;
                }
                break;
            default: break;
        }
    }
    // This size was measured before the events were read. A resize among them, with no button
    // held, reaches the engine at the next Pump.
    engine::Screen::SetSize(dw, dh);
    // A piece held through a resize follows the re-fit at once: the finger
    // is where it was on the window, which now maps to another spot.
    if (resized && leftDown_) {
        SDL_GetWindowSize(window_, &ww, &wh);
        Size(dw, dh);
        const float nx = static_cast<float>(mouseX_) * dw / std::max(ww, 1);
        // For a mouse at 480 points down, shrinking the height from 960 to 720 at scale 1 moves y
        // from 480 to 720 - 480 = 240.
        const float ny = static_cast<float>(dh) - static_cast<float>(mouseY_) * dh / std::max(wh, 1);
        // The new size must be in place before the move is sent, so that the pointer is read
        // against the new layout.
        engine::Screen::SetSize(dw, dh);
        sink_->PointerMove(nx, ny);
    }
}

bool SdlWindow::Shown() const {
    // minimised_ follows the events Pump has read, while the flags are SDL's own state; either one
    // is enough to count as not shown.
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0 && !minimised_;
}

// With a null event SDL leaves what arrived in the queue, so the next Pump still sees it.
void SdlWindow::WaitForEvents(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

// Keys are tried in a fixed order: window shortcuts, then back keys, then the engine's keys. The
// early returns keep Alt+Enter from also arriving as Enter.
void SdlWindow::Key(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
        // Key repeats are dropped, or holding the key would flip the mode back and forth.
        if (!key.repeat) ToggleFullscreen();
        return;
    }
    if (sym == SDLK_BACKSPACE || sym == SDLK_AC_BACK) {
        if (!key.repeat) sink_->BackKey();
        return;
    }
    using engine::Key;
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    // Stays empty for a key not listed below, and then nothing is sent.
    std::optional<Key> k;
    switch (sym) {
        case SDLK_1: case SDLK_KP_1: k = Key::Digit1; break;
        case SDLK_2: case SDLK_KP_2: k = Key::Digit2; break;
        case SDLK_3: case SDLK_KP_3: k = Key::Digit3; break;
        case SDLK_TAB: k = shift ? Key::BackTab : Key::Tab; break;
        case SDLK_LEFT: k = Key::Left; break;
        case SDLK_RIGHT: k = Key::Right; break;
        case SDLK_UP: k = Key::Up; break;
        case SDLK_DOWN: k = Key::Down; break;
        case SDLK_RETURN: case SDLK_KP_ENTER: k = Key::Enter; break;
        case SDLK_SPACE: k = Key::Space; break;
        case SDLK_ESCAPE: k = Key::Escape; break;
        default: break;
    }
    // Held arrows and Tab repeat; a held Enter does not drop twice.
    const bool repeats = k && (*k == Key::Left || *k == Key::Right || *k == Key::Up || *k == Key::Down ||
                               *k == Key::Tab || *k == Key::BackTab);
    if (k && (!key.repeat || repeats)) sink_->KeyDown(*k);
}

// Switches in one of three ways: it undoes a covering window, covers the display by hand when no
// window manager is found, or asks SDL for desktop full screen or back.
void SdlWindow::ToggleFullscreen() {
    if (covering_) {
        // Back from covering the display by hand: the window it was.
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        covering_ = false;
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Full screen is the window manager's to grant. With none (a bare X
    // server) the request changes SDL's idea of the size but not the
    // window: the game would be laid out for a screen it is not shown on.
    // A window manager gives the window a frame; without one the window
    // covers the display itself, borderless.
    int top = 0, left = 0, bottom = 0, right = 0;
    // A title bar of 30 pixels gives 30 > 0, so managed; borders of 0, or a failed query, count as
    // no window manager.
    const bool managed = SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && top + left > 0;
    // A full-screen window may report no frame either, so `full` is checked as well; otherwise
    // leaving full screen could end up in the covering path.
    if (!full && !managed) {
        SDL_Rect display;
        // The display index is negative on error; the first display is used then.
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) {
            engine::Log::Info(std::string("fullscreen cannot be switched: ") + SDL_GetError());
            return;
        }
        // Place and size are saved before anything changes, since they are what the next toggle
        // restores.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
        // SDL's full-screen flag is not set on this path, so this flag alone tells the next toggle
        // what to undo.
        covering_ = true;
        return;
    }
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        engine::Log::Info(std::string("fullscreen cannot be switched: ") + SDL_GetError());
}

void SdlWindow::Present(const engine::DrawList& list) {
    drawer_->Draw(list);
    SDL_RenderPresent(renderer_);
}

bool RenderToPng(const engine::DrawList& list, const std::string& path, std::string& error) {
    // SDL_WasInit(0) is 0 when no subsystem is running. SDL_Init(0) then starts none of them, so
    // no display is needed.
    if (SDL_WasInit(0) == 0 && SDL_Init(0) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, list.width, list.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    bool ok = false;
    if (SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface)) {
        {
            // These live in an inner block so that drawer, text and assets are destroyed, in that
            // order, before the renderer that owns their textures.
            SdlAssets assets(r, SdlAssets::DefaultFolder());
            SdlText text(r, assets.folder());
            if (text.Open(error)) {
                SdlDrawer drawer(r, assets, text);
                drawer.Draw(list);
                // SDL may batch draw calls; presenting carries them out, so the surface holds the
                // picture before it is saved.
                SDL_RenderPresent(r);
                ok = IMG_SavePNG(surface, path.c_str()) == 0;
                if (!ok) error = std::string("cannot write ") + path + ": " + IMG_GetError();
            }
        }
        SDL_DestroyRenderer(r);
    } else {
        error = SDL_GetError();
    }
    // Freed after the renderer, which draws into its memory.
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace sdl
