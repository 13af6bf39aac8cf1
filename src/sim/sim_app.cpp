/*
 * Runs the simulator program from its arguments to an exit status. The arguments and the base
 * configuration are checked first; then the rules are played in this process or, in economy mode,
 * the real game is started in processes of its own. Both modes fill a plan of what to report and
 * where, and a runner that turns a list of configurations into one sample each, for a shared
 * dispatcher that picks comparison, sweep or plain estimate. A plain rules run skips the
 * dispatcher and prints its own summary.
 */
#include "sim/sim_app.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "game/rules/fire_base_controller2.h"
#include "game/rules/pattern_table_loader.h"
#include "platform/process/child_process.h"
#include "sim/ad_economy.h"
#include "sim/economy_session.h"
#include "sim/game_sample.h"
#include "sim/power_plan.h"
#include "sim/remote_config_file.h"
#include "sim/remote_keys.h"
#include "sim/sim_report.h"
#include "sim/simulator.h"
#include "sim/svg_plot.h"
#include "sim/tuning_modes.h"
#include "sim/tuning_report.h"

namespace sim {
namespace {

// Also the status of a run whose output file could not be written.
constexpr int kBadInput = 2;

// A remote configuration file, every key and value checked for a run of
// this kind.
std::optional<RemoteValues> LoadConfig(const std::string& path, bool economy, std::ostream& err) {
    // No file is not a failure: an empty map leaves each key at its default, while nullopt means
    // that the reason is already on err.
    if (path.empty()) return RemoteValues{};
    const RemoteConfigFile file = LoadRemoteConfigFile(path);
    if (!file.values) {
        err << "blockpuzzle-sim: " << file.error << "\n";
        return std::nullopt;
    }
    const std::string fault = CheckRemoteValues(*file.values, economy);
    if (!fault.empty()) {
        err << "blockpuzzle-sim: " << path << ": " << fault << "\n";
        return std::nullopt;
    }
    return *file.values;
}

// The rules' tuning of a configuration: initial values, then `values`.
std::optional<game::RulesConfig> RulesOf(const RemoteValues& values, std::string& error) {
    std::vector<std::string> rejected;
    const game::RulesConfig rules = game::FireBaseController2::RulesFrom(
        [&](std::string_view key) -> std::optional<std::string> {
            const auto it = values.find(std::string(key));
            // A key the configuration does not name gives nullopt, and the rules keep its initial
            // value. Keys whose text RulesFrom cannot use end up in rejected, and one of them is
            // enough to refuse the whole configuration.
            if (it == values.end()) return std::nullopt;
            return it->second;
        },
        rejected);
    if (rejected.empty()) return rules;
    error = "malformed value for";
    for (const auto& key : rejected) error += " \"" + key + "\"";
    return std::nullopt;
}

// Progress on stderr once a run takes more than a second.
class Progress {
public:
    Progress(const SimOptions& o, std::ostream& err, std::string unit, int64_t total)
        : quiet_(o.quiet), err_(err), unit_(std::move(unit)), total_(total) {}
    // The progress line is rewritten in place with a carriage return, so it has to be ended here,
    // but only if something was shown.
    ~Progress() {
        if (shown_) err_ << "\n";
    }
    void operator()(int64_t done) {
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        // Silent for the first second, then at most one update per half second: after one at 1.2
        // s, a call at 1.5 s is dropped and one at 1.8 s is shown. Reaching the total skips the
        // half-second wait, and a count just shown is not repeated.
        if (quiet_ || now < 1.0 || done == last_ || (now - lastTime_ < 0.5 && done < total_)) return;
        shown_ = true;
        last_ = done;
        lastTime_ = now;
        err_ << "\rblockpuzzle-sim: " << done << " / " << total_ << " " << unit_ << std::flush;
    }

private:
    bool quiet_;
    std::ostream& err_;
    std::string unit_;
    int64_t total_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    bool shown_ = false;
    int64_t last_ = -1;
    double lastTime_ = 0;
};

std::string Describe(const std::string& path, const char* otherwise) { return path.empty() ? otherwise : path; }

TuningPlan PlanFor(const SimOptions& o, const std::string& mode, const std::string& items, int64_t count) {
    TuningPlan plan;
    // hardware_concurrency may return 0 when it cannot tell, hence the floor of one thread.
    const int threads = o.threads > 0 ? o.threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    plan.header = {mode, items, count, o.seed, {o.resamples, o.seed, threads}, "", ""};
    plan.header.configA = Describe(o.remoteConfig, "the initial values");
    if (!o.compare.empty()) plan.header.configB = o.compare;
    plan.plot = o.plot;
    plan.json = o.json;
    plan.csv = o.csv;
    plan.itemsCsv = o.gamesCsv;
    plan.itemName = o.economy ? "player" : "game";
    return plan;
}

// Reads --power and checks that it names a mean of the plan (the mode's
// default when it names none); false with a line on `err` when it does not.
bool SetPower(const SimOptions& o, TuningPlan& plan, const char* fallback, std::ostream& err) {
    // Without --power there is nothing to check. Otherwise plan.metrics must already be filled,
    // because the name is looked up in the plan; "--power 5" in a rules run becomes score_mean
    // with a difference of 5.
    if (o.power.empty()) return true;
    std::string error;
    plan.power = ParsePower(o.power, error);
    if (plan.power && plan.power->metric.empty()) plan.power->metric = fallback;
    if (plan.power && PowerMetric(plan, "", error)) return true;
    err << "blockpuzzle-sim: " << error << "\n";
    return false;
}

// Tests --compare first, then --sweep, and falls back to estimates of the one configuration. Input
// is checked before the runner is handed on, so a bad file or value costs no simulated games.
int Dispatch(const SimOptions& o, const TuningPlan& plan, const ConfigRunner& runner, const RemoteValues& a,
             std::ostream& out, std::ostream& err) {
    if (!o.compare.empty()) {
        const auto b = LoadConfig(o.compare, o.economy, err);
        if (!b) return kBadInput;
        return RunComparison(plan, runner, a, *b, out, err);
    }
    if (!o.sweep.empty()) {
        std::string error;
        auto sweep = ParseSweep(o.sweep, error);
        if (!sweep) {
            err << "blockpuzzle-sim: " << error << "\n";
            return kBadInput;
        }
        // The whole list is checked first, so a malformed last value is refused before the first
        // one has been played.
        for (const std::string& value : sweep->values) {
            const std::string fault = CheckRemoteValue(sweep->key, value, o.economy);
            if (!fault.empty()) {
                err << "blockpuzzle-sim: --sweep: " << fault << "\n";
                return kBadInput;
            }
        }
        if (!o.baseline.empty()) {
            const std::string fault = CheckRemoteValue(sweep->key, o.baseline, o.economy);
            if (!fault.empty()) {
                err << "blockpuzzle-sim: --baseline: " << fault << "\n";
                return kBadInput;
            }
            SetBaseline(*sweep, o.baseline);
        }
        return RunSweep(plan, runner, a, *sweep, out, err);
    }
    return RunEstimates(plan, runner, a, out, err);
}

// Without --compare or --sweep it plays and prints the run itself; with either it wraps RunGames
// in a runner for Dispatch. All configurations share one piece library and differ only in their
// rules.
int RunRules(const SimOptions& o, const RemoteValues& a, std::ostream& out, std::ostream& err) {
    const game::PatternTableLoad load = game::PatternTableLoader::LoadFile(o.patterns);
    if (!load.table) {
        err << "blockpuzzle-sim: " << load.error << "\n";
        return kBadInput;
    }
    const game::PieceLibrary library(*load.table, game::BoardMask::kGameRows, game::BoardMask::kGameCols);

    if (o.compare.empty() && o.sweep.empty()) {
        // One configuration: the summary table of the run.
        TuningPlan plan = PlanFor(o, "run", "games", o.games);
        plan.metrics = GameMetrics();
        if (!SetPower(o, plan, "score_mean", err)) return kBadInput;
        std::string error;
        const std::optional<game::RulesConfig> rules = RulesOf(a, error);
        if (!rules) {
            err << "blockpuzzle-sim: " << o.remoteConfig << ": " << error << "\n";
            return kBadInput;
        }
        const auto start = std::chrono::steady_clock::now();
        std::vector<GameRecord> records;
        {
            // The inner block destroys progress before the summary is printed, so its closing
            // newline comes first. std::ref hands over this very object, since a copy would keep
            // its own record of what was shown.
            Progress progress(o, err, "games", o.games);
            records = RunGames(library, *rules, o, std::ref(progress));
        }
        const SimSummary summary = Summarise(records);
        PrintSummary(out, summary, o, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (o.policy == Policy::Strong) {
            // Only the policy differs; seed and number of games stay, so game i of both runs
            // starts with the same random stream.
            SimOptions firstFit = o;
            firstFit.policy = Policy::FirstFit;
            PrintBesideFirstFit(out, summary, Summarise(RunGames(library, *rules, firstFit)));
        }
        // The intervals only for the files: the table above has none.
        const Sample sample = GameSample(records);
        PrintPowerPlan(out, plan, sample, nullptr);
        std::vector<EstimateRow> rows;
        if (!o.json.empty() || !o.csv.empty()) {
            for (const Metric& m : GameMetrics()) rows.push_back({m, EstimateOf(m, sample, plan.header.intervals)});
        }
        bool ok = true;
        // The write stands to the left of && ok, so that a failed earlier file does not keep the
        // later ones from being written.
        if (!o.json.empty()) ok = WriteTextFile(o.json, EstimatesJson(plan.header, rows), "the JSON figures", err) && ok;
        if (!o.csv.empty()) ok = WriteTextFile(o.csv, EstimatesCsv(rows), "the CSV figures", err) && ok;
        if (!o.gamesCsv.empty())
            ok = WriteTextFile(o.gamesCsv, ItemsCsv("game", {{"A", &sample}}), "the per-item CSV", err) && ok;
        if (!o.plot.empty()) {
            const std::string title = "blockpuzzle-sim: " + std::to_string(o.games) + " games, policy " +
                                      PolicyName(o.policy) + ", seed " + std::to_string(o.seed);
            if (!WriteTextFile(o.plot, RenderPlot(records, title), "the plot", err)) return kBadInput;
            out << "plot written to " << o.plot << "\n";
        }
        return ok ? 0 : kBadInput;
    }

    TuningPlan plan = PlanFor(o, o.compare.empty() ? "sweep" : "compare", "games", o.games);
    plan.metrics = GameMetrics();
    plan.distributions = {{"score", "final score"}, {"drops", "drops per game"}};
    if (!SetPower(o, plan, "score_mean", err)) return kBadInput;
    // The runner gives one sample per configuration in the given order, or nullopt with the reason
    // in error. The loop counts in failed itself, so it holds the index of the configuration at
    // fault. All rules are read before a game is played: with a bad second of three
    // configurations, failed is 1 and no game runs.
    const ConfigRunner runner = [&](const std::vector<RemoteValues>& configs, size_t& failed,
                                    std::string& error) -> std::optional<std::vector<Sample>> {
        std::vector<game::RulesConfig> rules;
        for (failed = 0; failed < configs.size(); ++failed) {
            const std::optional<game::RulesConfig> r = RulesOf(configs[failed], error);
            if (!r) return std::nullopt;
            rules.push_back(*r);
        }
        // Every configuration's games side by side, on the same seeds.
        Progress progress(o, err, "games", o.games * static_cast<int64_t>(rules.size()));
        std::vector<Sample> samples;
        for (const std::vector<GameRecord>& records : RunGames(library, rules, o, std::ref(progress)))
            samples.push_back(GameSample(records));
        return samples;
    };
    return Dispatch(o, plan, runner, a, out, err);
}

// Looks beside the simulator's own program file. When that path is not known the bare name is
// left, which the file check in RunEconomyMode resolves against the current folder.
std::string DefaultGame() {
    const std::filesystem::path self = process::SelfPath();
    return self.empty() ? std::string("blockpuzzle") : (self.parent_path() / "blockpuzzle").string();
}

// The settings are filled once and shared by all configurations: seed, players and minutes stay
// the same, and the runner changes only the remote values and the work folder.
int RunEconomyMode(const SimOptions& o, const RemoteValues& a, std::ostream& out, std::ostream& err) {
    namespace fs = std::filesystem;
    EconomySettings settings;
    settings.game = o.game.empty() ? DefaultGame() : o.game;
    std::error_code ec;
    if (!fs::is_regular_file(settings.game, ec)) {
        err << "blockpuzzle-sim: the game program " << settings.game << " is missing: name it with --game PATH\n";
        return kBadInput;
    }
    settings.services = o.services;
    if (!o.services.empty() && !fs::is_regular_file(o.services, ec)) {
        err << "blockpuzzle-sim: the services file " << o.services << " cannot be opened\n";
        return kBadInput;
    }
    settings.seed = o.seed;
    settings.players = o.players;
    settings.minutes = o.minutes;
    settings.awayEvery = o.awayEvery;
    settings.parallel = o.threads > 0 ? o.threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const fs::path work = fs::temp_directory_path(ec) / ("blockpuzzle-sim-" + std::to_string(std::random_device{}()));

    TuningPlan plan = PlanFor(o, o.compare.empty() ? (o.sweep.empty() ? "economy" : "economy sweep") : "economy compare",
                              "player sessions of " + FormatValue(o.minutes, 1) + " game minutes", o.players);
    plan.metrics = EconomyMetrics();
    // Revenue follows the interstitials shown (each pays alike), so one
    // histogram of the two is enough.
    plan.distributions = {{"revenue_h", "revenue per player-hour"}, {"games_h", "games per player-hour"}};
    plan.together = EconomyTogether();
    plan.togetherNames = {"shows", "revenue", "ad-started attempts", "refused"};
    plan.togetherTitle = "interstitials, revenue, ad-started attempts and their refusals";
    if (!SetPower(o, plan, "revenue_per_hour", err)) return kBadInput;
    // Counts over all calls of the runner, not per call, so folder names never repeat: a call with
    // one configuration and then one with two use config0, config1 and config2.
    int runs = 0;
    const ConfigRunner runner = [&](const std::vector<RemoteValues>& configs, size_t& failed,
                                    std::string& error) -> std::optional<std::vector<Sample>> {
        // Each configuration's sessions are processes of the game of their own.
        std::vector<Sample> samples;
        for (failed = 0; failed < configs.size(); ++failed) {
            settings.remote = configs[failed];
            settings.workDir = (work / ("config" + std::to_string(runs++))).string();
            Progress progress(o, err, "sessions", o.players);
            const EconomyRun run = RunEconomy(settings, [&](int done) { progress(done); });
            if (!run.error.empty()) {
                error = run.error;
                return std::nullopt;
            }
            samples.push_back(EconomySample(run.players));
        }
        return samples;
    };
    // The status is held back so that the work folder is removed after success and failure alike;
    // a failed removal only sets ec and leaves the status as it was.
    const int status = Dispatch(o, plan, runner, a, out, err);
    fs::remove_all(work, ec);
    return status;
}

}  // namespace

// Help and the key list are answered before a configuration or pattern file is read, so they do
// not depend on one. Usage goes to out when asked for and to err after bad arguments.
int RunSimApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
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
    if (options.listKeys) {
        out << KeyListing();
        return 0;
    }
    const auto a = LoadConfig(options.remoteConfig, options.economy, err);
    if (!a) return kBadInput;
    return options.economy ? RunEconomyMode(options, *a, out, err) : RunRules(options, *a, out, err);
}

}  // namespace sim
