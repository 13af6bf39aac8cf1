/*
 * Turns the simulator's command line into a SimOptions, and supplies the help text and the
 * policy's printed name. ParseOptions goes through the arguments once, left to right, writing over
 * the defaults, so a repeated option keeps its last value. The first argument it cannot accept
 * ends the parse with a message and no options. Rules that join two options are checked after the
 * loop, which makes them independent of argument order. Nothing is opened or run here: file names
 * and the sweep, baseline and power texts are stored as typed.
 */
#include "sim/sim_options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>
#include <limits>

#include "platform/engine/data_paths.h"

namespace sim {
namespace {

// Reads `text` as one number and gives nullopt unless the whole text was used: "12x" stops at the
// x, so `end` falls short and it is refused. Empty text, a leading space or plus sign, and a
// number too large for T fail as well. `min` and `max` are themselves allowed values.
template <typename T>
std::optional<T> ToNumber(const std::string& text, T min, T max) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
    return value;
}

}  // namespace

// Gives the same words that --policy accepts, so a printed name can be typed back. A further
// Policy value would read "strong" here until it got its own case.
const char* PolicyName(Policy policy) { return policy == Policy::FirstFit ? "firstfit" : "strong"; }

// The defaults quoted in this text are typed by hand. They repeat the initial values in
// SimOptions, so a change there has to be made here too.
std::string Usage() {
    return "usage: blockpuzzle-sim [options]\n"
           "  --games N            games to play (default 1000)\n"
           "  --seed S             seed of the run; game i plays with its own generator from (S, i) (default 1)\n"
           "  --threads T          worker threads (default: one per hardware thread); results do not depend on T\n"
           "  --policy P           firstfit (the autoplay's choice) or strong (default firstfit)\n"
           "  --remote-config FILE a JSON object of remote key -> text applied to the game parameters\n"
           "  --patterns FILE      the pattern table (default: the game's, share/blockpuzzle/patterns.txt)\n"
           "  --plot FILE.svg      draw the distributions (A and B overlaid), or the sweep lines with bands\n"
           "  --best B             stored best score at the start of each game (default 0)\n"
           "  --max-moves M        stop a game after M drops (default 100000)\n"
           "  --compare B.json     play config B against A (the defaults or --remote-config) on the same seeds\n"
           "  --sweep KEY=V1,V2,.. or KEY=FROM:TO:STEP: a run for each value of one remote key\n"
           "  --json FILE          write every figure as JSON\n"
           "  --csv FILE           write every figure as CSV\n"
           "  --games-csv FILE     write one row per game (economy: per player) and configuration\n"
           "  --baseline V         sweep: the value every other value is compared with (default: the first)\n"
           "  --power [METRIC=]D   games (economy: players) needed to find a difference D in a mean with\n"
           "                       80 % power, from this run as the pilot (METRIC: score_mean, or for the\n"
           "                       economy revenue_per_hour, by default)\n"
           "  --list-keys          print every remote key the simulator takes, its default and what it tunes\n"
           "  --resamples R        bootstrap draws for medians, percentiles and ratios (default 1000)\n"
           "  --economy            play whole sessions of the real game (headless, autoplay, ads) instead\n"
           "  --players N          economy: sessions, one player each (default 20)\n"
           "  --minutes M          economy: game minutes per session (default 30)\n"
           "  --away-every M       economy: each player leaves the app for a minute every M game minutes\n"
           "  --game PATH          economy: the game program (default: blockpuzzle beside this program)\n"
           "  --services FILE      economy: the services file handed to the game\n"
           "  --quiet              no progress on stderr\n"
           "  --help               this text\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    SimOptions o;
    // Set before the loop so that --patterns can replace it.
    o.patterns = engine::DataPaths::PatternTable();
    // A refusal carries a message and an empty `options`; callers tell the two outcomes apart by
    // that.
    auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };

    // Switches without a value come first and `continue`, since everything below them takes the
    // next argument as well. Even --help does not stop the loop, so a bad argument after it still
    // refuses the whole line.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        if (arg == "--quiet") {
            o.quiet = true;
            continue;
        }
        if (arg == "--economy") {
            o.economy = true;
            continue;
        }
        if (arg == "--list-keys") {
            o.listKeys = true;
            continue;
        }
        // Reached with nothing left to serve as a value. A last argument "--games" gives "--games
        // needs a value", while a stray "foo" gives "unknown argument foo".
        if (i + 1 >= args.size()) return fail(arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown argument " + arg);
        // Steps over the value so the loop does not read it as an option. It is taken whatever it
        // looks like, so a file name may begin with dashes.
        const std::string& value = args[++i];
        // Options that take a file name or a text as it is.
        static constexpr std::pair<const char*, std::string SimOptions::*> kTexts[] = {
            {"--remote-config", &SimOptions::remoteConfig}, {"--patterns", &SimOptions::patterns},
            {"--plot", &SimOptions::plot},       {"--compare", &SimOptions::compare},
            {"--sweep", &SimOptions::sweep},     {"--json", &SimOptions::json},
            {"--csv", &SimOptions::csv},         {"--game", &SimOptions::game},
            {"--services", &SimOptions::services}, {"--games-csv", &SimOptions::gamesCsv},
            {"--baseline", &SimOptions::baseline},  {"--power", &SimOptions::power},
        };
        // `arg` is a std::string, so this compares the characters and not the pointers. A new text
        // option needs only a row in the table.
        const auto text = std::find_if(std::begin(kTexts), std::end(kTexts), [&](const auto& t) { return arg == t.first; });
        if (text != std::end(kTexts)) {
            o.*(text->second) = value;
            continue;
        }
        if (arg == "--games") {
            auto v = ToNumber<int64_t>(value, 1, 5000000);  // every game keeps a record of ~100 bytes
            if (!v) return fail("--games needs a whole number from 1 to 5000000, not \"" + value + "\"");
            o.games = *v;
        } else if (arg == "--seed") {
            // For an unsigned type from_chars takes no minus sign, so "-1" is refused instead of
            // wrapping round to a huge seed.
            auto v = ToNumber<uint64_t>(value, 0, std::numeric_limits<uint64_t>::max());
            if (!v) return fail("--seed needs a non-negative whole number, not \"" + value + "\"");
            o.seed = *v;
        } else if (arg == "--threads") {
            // 0 cannot be typed: it is the default that stands for one thread per hardware thread,
            // and leaving the option out selects it.
            auto v = ToNumber<int>(value, 1, 1024);
            if (!v) return fail("--threads needs a whole number from 1 to 1024, not \"" + value + "\"");
            o.threads = *v;
        } else if (arg == "--policy") {
            if (value == "firstfit") {
                o.policy = Policy::FirstFit;
            } else if (value == "strong") {
                o.policy = Policy::Strong;
            } else {
                return fail("--policy is firstfit or strong, not \"" + value + "\"");
            }
        } else if (arg == "--best") {
            auto v = ToNumber<int>(value, 0, std::numeric_limits<int>::max());
            if (!v) return fail("--best needs a non-negative whole number, not \"" + value + "\"");
            o.best = *v;
        } else if (arg == "--resamples") {
            auto v = ToNumber<int>(value, 100, 100000);
            if (!v) return fail("--resamples needs a whole number from 100 to 100000, not \"" + value + "\"");
            o.resamples = *v;
        } else if (arg == "--players") {
            auto v = ToNumber<int>(value, 1, 100000);
            if (!v) return fail("--players needs a whole number from 1 to 100000, not \"" + value + "\"");
            o.players = *v;
        } else if (arg == "--minutes") {
            auto v = ToNumber<double>(value, 0.1, 10000);
            if (!v) return fail("--minutes needs a number from 0.1 to 10000, not \"" + value + "\"");
            o.minutes = *v;
        } else if (arg == "--away-every") {
            // Unlike --minutes this accepts 0, which means the players never leave the app.
            auto v = ToNumber<double>(value, 0, 10000);
            if (!v) return fail("--away-every needs a number of minutes from 0 to 10000, not \"" + value + "\"");
            o.awayEvery = *v;
        } else if (arg == "--max-moves") {
            auto v = ToNumber<int64_t>(value, 1, std::numeric_limits<int64_t>::max());
            if (!v) return fail("--max-moves needs a positive whole number, not \"" + value + "\"");
            o.maxMoves = *v;
        } else {
            // The message names the argument, not the value already taken after it.
            return fail("unknown argument " + arg);
        }
    }
    // An empty string means "not given" for these options, so `--sweep ""` counts as no sweep.
    if (!o.compare.empty() && !o.sweep.empty()) return fail("--compare and --sweep do not go together");
    // Only the presence of a sweep is checked here, not whether the baseline is one of its values.
    if (!o.baseline.empty() && o.sweep.empty()) return fail("--baseline is a value of --sweep");
    if (!o.power.empty() && !o.sweep.empty()) return fail("--power plans from a run or a --compare, not a --sweep");
    return {o, {}};
}

}  // namespace sim
