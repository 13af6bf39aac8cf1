// Cost of drawing one frame of the main scene with the software renderer
// (the renderer screenshots use; a window's accelerated one is faster).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/cli_options.h"
#include "app/game_session.h"
#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_runtime.h"
#include "platform/sdl/sdl_assets.h"
#include "platform/sdl/sdl_drawer.h"
#include "platform/sdl/sdl_text.h"

namespace {
// A mid-game main scene: the tutorial played, a half-full board, a full tray.
struct MainScene {
    headless::HeadlessRuntime runtime;
    std::unique_ptr<app::GameSession> session;
    MainScene() {
        app::CliOptions options;
        options.headless = true;
        options.dataDir = (std::filesystem::temp_directory_path() / "bp-render-bench").string();
        // Runs before Start so that files left in this folder by an earlier run cannot change the
        // scene being measured. The destructor does not delete the folder, so this call also
        // clears what the previous MainScene left.
        std::filesystem::remove_all(options.dataDir);
        session = std::make_unique<app::GameSession>(options);
        std::string error;
        session->Start(error);
        app::ScenarioError e;
        // The drags and waits come first, and the board line then sets a fixed layout: ten rows of
        // ten digits, 38 of them 1 and no row all ones. The closing 30 frames run on that board
        // before anything is timed.
        auto commands = app::ParseScenario(
            "wait 3\ndrag 1 3 2\nwait 2.5\ndrag 1 6 4\nwait 2.5\ndrag 0 4 0\nwait 2.5\ndrag 2 4 6\nwait 2.5\ndrag 1 3 3\n"
            "wait 2.5\nboard 0000000000 0000000000 0000000000 0000000000 1010101010 0101010101 1110001110 0111111100 "
            "1101101101 0111101111\nframes 30\n",
            e);
        app::ScenarioRunner runner(runtime, *session);
        int restart = 0;
        runner.Run(*commands, 1, restart);
    }
    ~MainScene() { session->Stop(); }
};

void BM_DrawMainSceneSoftware(benchmark::State& state) {
    MainScene scene;
    engine::DrawList list;
    // Collected once before the timing because the surface below takes its width and height from
    // the list.
    engine::CollectDrawList(list);
    SDL_Init(0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, list.width, list.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block makes the drawer, text and assets, which were all given this renderer,
        // go out of scope before SDL_DestroyRenderer runs. Without it they would outlive the
        // renderer.
        sdl::SdlAssets assets(renderer, sdl::SdlAssets::DefaultFolder());
        sdl::SdlText text(renderer, assets.folder());
        std::string error;
        text.Open(error);
        sdl::SdlDrawer drawer(renderer, assets, text);
        drawer.Draw(list);  // warm the texture caches
        for (auto _ : state) {
            // Collecting is part of the timed frame; BM_CollectDrawList times that share alone. No
            // game frame runs in the loop, so the scene does not advance between iterations.
            engine::CollectDrawList(list);
            drawer.Draw(list);
            SDL_RenderPresent(renderer);
        }
        state.counters["commands"] = static_cast<double>(list.commands.size());
    }
    // The software renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawMainSceneSoftware)->Unit(benchmark::kMillisecond);

void BM_CollectDrawList(benchmark::State& state) {
    MainScene scene;
    engine::DrawList list;
    for (auto _ : state) {
        engine::CollectDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
}
BENCHMARK(BM_CollectDrawList)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
