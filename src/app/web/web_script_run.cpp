#include "app/web/web_script_run.h"

#include <iostream>
#include <memory>
#include <vector>

#include "app/cli_options.h"
#include "app/game_session.h"
#include "app/scenario_runner.h"
#include "app/script_file.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/headless/headless_runtime.h"
#include "platform/web/web_draw.h"

namespace app {
namespace {
int StartFailed(const std::string& error) {
    std::cerr << "blockpuzzle: " << error << std::endl;
    return 2;
}
}  // namespace

int RunWebScript(const std::string& text, uint64_t seed, bool seedGiven, int width, int height) {
    CliOptions options;
    options.headless = true;
    options.script = "script.scn";
    options.seed = seed;
    options.seedGiven = seedGiven;
    options.width = width;
    options.height = height;
    std::vector<ScenarioCommand> commands;
    if (!ParseScriptText(text, options, commands)) return 2;

    int startLine = options.scriptStartLine;
    for (;;) {
        int restartLine = 0;
        int code = 0;
        std::vector<std::pair<std::string, engine::PrefValue>> kept;
        {
            headless::HeadlessRuntime runtime({options.width, options.height, options.seed});
            auto session = std::make_unique<GameSession>(options);
            if (std::string error; !session->Start(error)) return StartFailed(error);
            code = ScenarioRunner(runtime, *session).Run(commands, startLine, restartLine);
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
        options.startPrefs = std::move(kept);
        startLine = restartLine;
    }
}

}  // namespace app
