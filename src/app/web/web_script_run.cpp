#include "app/web/web_script_run.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/cli_options.h"
#include "app/game_session.h"
#include "app/scenario_runner.h"
#include "app/script_file.h"
#include "game/rules/fire_base_controller2.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/headless/headless_runtime.h"
#include "platform/web/web_draw.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/kernel/kernel.h"
#include "sdk/remote_config/fire_base_controller.h"
#include "sdk/remote_config/shared_remote_config_controller.h"

namespace app {
namespace {
// What a new process would start from: the SDK's and the game's static
// state, which outlives a session inside one module.
void ForgetTheLastLaunch() {
    kernel::Kernel::ResetStatics();
    remote_config::FireBaseController::ResetStatics();
    remote_config::SharedRemoteConfigController::ResetStatics();
    ads::AdsManager::ResetStatics();
    game::FireBaseController2::ResetToInitialValues();
}

int StartFailed(const std::string& error) {
    std::cerr << "blockpuzzle: " << error << std::endl;
    return 2;
}
}  // namespace

int RunWebScript(const std::string& text, uint64_t seed, bool seedGiven, int width, int height) {
    return RunWebScript(text, std::string(), seed, seedGiven, width, height);
}

int RunWebScript(const std::string& text, const std::string& args, uint64_t seed, bool seedGiven, int width,
                 int height) {
    std::vector<std::string> words{"blockpuzzle"};
    std::istringstream in(args);
    for (std::string w; in >> w;) words.push_back(w);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    std::string bad;
    auto parsed = ParseCli(static_cast<int>(argv.size()), argv.data(), bad);
    if (!parsed) return StartFailed(bad);
    CliOptions options = std::move(*parsed);
    options.headless = true;
    options.script = "script.scn";
    if (seedGiven) {
        options.seed = seed;
        options.seedGiven = true;
    }
    options.width = width;
    options.height = height;
    ScenarioScript script;
    if (!ParseScriptText(text, options, script)) return 2;

    int startLine = options.scriptStartLine;
    for (;;) {
        int restartLine = 0;
        int code = 0;
        std::vector<std::pair<std::string, engine::PrefValue>> kept;
        {
            headless::HeadlessRuntime runtime({options.width, options.height, options.seed});
            auto session = std::make_unique<GameSession>(options);
            if (std::string error; !session->Start(error)) return StartFailed(error);
            code = ScenarioRunner(runtime, *session).Run(script, startLine, restartLine);
            // The page shows the last frame, as a native screenshot would.
            if (restartLine <= 0 || code != 0) {
                engine::DrawList last;
                engine::CollectDrawList(last);
                web::WebDraw::Send(last);
            }
            // What the closing app saves is part of what the next one finds.
            const auto store = engine::PlayerPrefs::SharedBackend();
            session->Stop();
            kept = store->All();
            // The lines of a closing process go nowhere.
            engine::Log::Clear();
        }
        if (restartLine <= 0 || code != 0) return code;
        // The desktop relaunches its process here; the next session starts
        // from the settings this one left, as from the same data directory.
        ForgetTheLastLaunch();
        options.startPrefs = std::move(kept);
        startLine = restartLine;
    }
}

}  // namespace app
