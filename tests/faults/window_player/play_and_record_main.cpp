// The window part of the recorded-session test, as a program of its own:
// a fresh process with its own engine, and SDL stays out of the test
// process. It takes the game's own options (--log among them). Exit
// status: 0 fine, 2 bad options, else the step that failed.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "app/cli_options.h"
#include "app/log_file.h"
#include "play/play_debug.h"
#include "window_player.h"

namespace {

int PlayAndRecord(const app::CliOptions& options) {
    app::WindowSession game(options);
    std::string error;
    if (!game.Open(error)) {
        std::fprintf(stderr, "window: %s\n", error.c_str());
        return 10;
    }
    faults::WindowPlayer play(game);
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


}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = app::ParseCli(argc, argv, error);
    if (!options) {
        std::cerr << "window player: " << error << std::endl;
        return 2;
    }
    std::optional<app::LogFile> log;
    if (!options->logFile.empty()) log.emplace(options->logFile, false);
    return PlayAndRecord(*options);
}
