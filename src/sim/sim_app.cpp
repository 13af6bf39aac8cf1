#include "sim/sim_app.h"

#include <chrono>
#include <fstream>

#include "game/rules/fire_base_controller2.h"
#include "game/rules/pattern_table_loader.h"
#include "sim/remote_config_file.h"
#include "sim/sim_report.h"
#include "sim/simulator.h"
#include "sim/svg_plot.h"

namespace sim {

int RunSimApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    constexpr int kBadInput = 2;
    const ParsedOptions parsed = ParseOptions(args);
    if (!parsed.options) {
        err << "blockpuzzle-sim: " << parsed.error << "\n" << Usage();
        return kBadInput;
    }
    const SimOptions& options = *parsed.options;
    if (options.help) {
        out << Usage();
        return 0;
    }

    // The game parameters: initial values, then the remote configuration.
    game::FireBaseController2::ResetToInitialValues();
    if (!options.remoteConfig.empty()) {
        const RemoteConfigFile file = LoadRemoteConfigFile(options.remoteConfig);
        if (!file.values) {
            err << "blockpuzzle-sim: " << file.error << "\n";
            return kBadInput;
        }
        const auto rejected = game::FireBaseController2::ApplyValues([&](std::string_view key) -> std::optional<std::string> {
            const auto it = file.values->find(std::string(key));
            if (it == file.values->end()) return std::nullopt;
            return it->second;
        });
        if (!rejected.empty()) {
            err << "blockpuzzle-sim: " << options.remoteConfig << ": malformed value for";
            for (const auto& key : rejected) err << " \"" << key << "\"";
            err << "\n";
            return kBadInput;
        }
    }

    const game::PatternTableLoad load = game::PatternTableLoader::LoadFile(options.patterns);
    if (!load.table) {
        err << "blockpuzzle-sim: " << load.error << "\n";
        return kBadInput;
    }
    const game::PieceLibrary library(*load.table, game::BoardMask::kGameRows, game::BoardMask::kGameCols);

    // Play, with progress on stderr once a run takes more than a second.
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    bool shown = false;
    int64_t lastShown = -1;
    double lastTime = 0;
    auto progress = [&](int64_t done) {
        const double now = elapsed();
        if (options.quiet || now < 1.0 || done == lastShown || (now - lastTime < 0.5 && done < options.games)) return;
        shown = true;
        lastShown = done;
        lastTime = now;
        err << "\rblockpuzzle-sim: " << done << " / " << options.games << " games" << std::flush;
    };
    const std::vector<GameRecord> records = RunGames(library, options, progress);
    if (shown) err << "\n";
    const double seconds = elapsed();

    const SimSummary summary = Summarise(records);
    PrintSummary(out, summary, options, seconds);
    if (options.policy == Policy::Strong) {
        SimOptions firstFit = options;
        firstFit.policy = Policy::FirstFit;
        PrintBesideFirstFit(out, summary, Summarise(RunGames(library, firstFit)));
    }

    if (!options.plot.empty()) {
        std::ofstream svg(options.plot, std::ios::binary | std::ios::trunc);
        const std::string title = "blockpuzzle-sim: " + std::to_string(options.games) + " games, policy " +
                                  PolicyName(options.policy) + ", seed " + std::to_string(options.seed);
        svg << RenderPlot(records, title);
        if (!svg.flush()) {
            err << "blockpuzzle-sim: cannot write the plot " << options.plot << "\n";
            return kBadInput;
        }
        out << "plot written to " << options.plot << "\n";
    }
    return 0;
}

}  // namespace sim
