// One frame of the running main scene, headless, through the app's scenes:
// idle, and while a piece is dragged over the board (the drag controller
// follows the pointer, snaps, tests the anchor cell and previews lines).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/cli_options.h"
#include "app/game_session.h"
#include "app/scenario_runner.h"
#include "app/scenario_script.h"
#include "platform/headless/headless_runtime.h"
#include "play/play_debug.h"

namespace {

// The app after its first-launch tutorial, in the first normal game.
struct MainScene {
    headless::HeadlessRuntime runtime;
    std::unique_ptr<app::GameSession> session;
    bool ok = false;

    MainScene() {
        app::CliOptions options;
        options.headless = true;
        options.dataDir = (std::filesystem::temp_directory_path() / "bp-main-scene-bench").string();
        std::filesystem::remove_all(options.dataDir);
        session = std::make_unique<app::GameSession>(options);
        std::string error;
        if (!session->Start(error)) return;
        app::ScenarioError parseError;
        auto commands = app::ParseScenario(
            "wait 3\ndrag 1 3 2\nwait 2.5\ndrag 1 6 4\nwait 2.5\ndrag 0 4 0\nwait 2.5\ndrag 2 4 6\nwait 2.5\n"
            "drag 1 3 3\nwait 5\n",
            parseError);
        if (!commands) return;
        app::ScenarioRunner runner(runtime, *session);
        int restartLine = 0;
        ok = runner.Run(*commands, 1, restartLine) == 0;
    }
    ~MainScene() {
        session->Stop();
        std::filesystem::remove_all(session->dataDir());
    }
};

void BM_MainSceneFrame_Idle(benchmark::State& state) {
    MainScene scene;
    if (!scene.ok) {
        state.SkipWithError("the main scene did not start");
        return;
    }
    for (auto _ : state) scene.runtime.Frame();
    state.SetItemsProcessed(state.iterations());
}

void BM_MainSceneFrame_Drag(benchmark::State& state) {
    MainScene scene;
    engine::Vec3 anchor{};
    int slot = 0;
    while (slot < 3 && !play::debug::SlotAnchorWorld(slot, anchor)) ++slot;
    if (!scene.ok || slot == 3) {
        state.SkipWithError("no piece to drag");
        return;
    }
    scene.runtime.PointerDownWorld(anchor);
    scene.runtime.Frames(30);  // picked up, the lift animation over
    // Back and forth across the board, a different cell every frame.
    int step = 0;
    for (auto _ : state) {
        const int i = step++ % 16;
        const float x = 1.0f + static_cast<float>(i < 8 ? i : 15 - i);
        scene.runtime.PointerMoveWorld({x, 3.0f + static_cast<float>(i % 3), 0});
        scene.runtime.Frame();
    }
    state.counters["dragging"] = play::debug::Dragging() ? 1 : 0;
    scene.runtime.PointerUpWorld();
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_MainSceneFrame_Idle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainSceneFrame_Drag)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
