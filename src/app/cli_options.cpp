/*
 * Turns the command line into a CliOptions, or into one error message for the caller to print.
 * ParseCli walks the words once from left to right, with each valued option taking the word after
 * it, and checks combinations only after the walk, so the order of options doesn't matter there.
 * The number helpers accept a word only if all of it is a number. Options not mentioned keep the
 * defaults of CliOptions, and a repeated one takes its last value.
 */
#include "app/cli_options.h"

#include <charconv>
#include <cstring>

#include "platform/engine/number_text.h"

namespace app {
namespace {
// from_chars skips no spaces and takes no plus sign, nor a minus for an unsigned type, so " 5",
// "+5" and "-1" all fail. So does 18446744073709551616, one past the largest value.
bool ParseU64(const char* s, uint64_t& out) {
    const char* end = s + std::strlen(s);
    auto r = std::from_chars(s, end, out);
    // The whole word must be used up: for "12x" the parse succeeds but stops at the x, short of
    // end, and the word is refused.
    return r.ec == std::errc() && r.ptr == end && end != s;
}
// Unlike ParseU64 this accepts a minus sign, so callers check the range themselves.
bool ParseInt(const char* s, int& out) {
    const char* end = s + std::strlen(s);
    auto r = std::from_chars(s, end, out);
    return r.ec == std::errc() && r.ptr == end && end != s;
}
// Same whole-word rule as the integer parsers, through the engine's own number reader.
bool ParseDouble(const char* s, double& out) {
    const char* end = s + std::strlen(s);
    auto r = engine::NumberText::ParseDouble(s, end, out);
    return r.ec == std::errc() && r.ptr == end && end != s;
}
}  // namespace

const char* CliUsage() {
    return "usage: blockpuzzle [--headless] [--data-dir DIR] [--seed N] [--script FILE] [--record FILE] [--autoplay]\n"
           "                   [--screenshot FILE] [--size WxH] [--services FILE] [--remote-config PATH_OR_URL]\n"
           "                   [--log FILE] [--verbose]\n"
           "\n"
           "  --headless             run without a window (fixed 1/60 s frames, no audio device)\n"
           "  --data-dir DIR         where settings and the event log live (default: the user's data directory)\n"
           "  --seed N               seed of every random draw (default: a new one each window launch, 1 headless)\n"
           "  --script FILE          run a scenario script, one command a line (without --headless: watch it)\n"
           "  --record FILE          window: write the session as a scenario script that replays it\n"
           "  --autoplay             headless: the game plays itself, game after game\n"
           "  --seconds S            headless autoplay: stop after S seconds of game time\n"
           "  --policy P             headless autoplay: firstfit (default) or strong (searches the tray)\n"
           "  --report-memory FILE   headless autoplay: append memory samples (JSON lines) every minute\n"
           "  --log FILE             write each engine log line to FILE as it is logged (- : the terminal;\n"
           "                         a window without it writes DATA_DIR/blockpuzzle.log, 1 MiB and one older)\n"
           "  --verbose              print the engine log on the terminal too\n"
           "  --away-every S         headless autoplay: leave the app every S seconds of game time\n"
           "  --away-for S           headless autoplay: and return after S seconds (default 60)\n"
           "  --screenshot FILE      headless: write the last frame as a PNG\n"
           "  --size WxH             window / screenshot size in pixels (default 540x960)\n"
           "  --services FILE        how the simulated outside services behave (JSON)\n"
           "  --remote-config SRC    remote configuration values: a JSON file or an http(s) address\n"
           "  --help                 this text\n";
}

// The first bad argument ends the parse with error set; options already read are dropped with it.
std::optional<CliOptions> ParseCli(int argc, const char* const* argv, std::string& error) {
    CliOptions o;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next word as the option's value, whatever it looks like: in "--script
        // --headless" the script is a file named "--headless". Null means the words ran out, and
        // error is already set then.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            // Moves i onto the value, so the loop's own step goes on to the word after it.
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so "--help --bogus" is still an error and not a help
            // request.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v) return std::nullopt;
            if (!ParseU64(v, o.seed)) {
                error = "--seed takes a whole number, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            // Lets later code tell an explicit "--seed 1" from the default, which is also 1.
            o.seedGiven = true;
        } else if (a == "--script") {
            const char* v = value("--script");
            if (!v) return std::nullopt;
            o.script = v;
        } else if (a == "--record") {
            const char* v = value("--record");
            if (!v) return std::nullopt;
            o.record = v;
        } else if (a == "--script-start") {
            // Not in the usage text: a restart adds it when it launches the program again. Lines
            // count from 1, so 0 and negative numbers are refused.
            const char* v = value("--script-start");
            if (!v) return std::nullopt;
            if (!ParseInt(v, o.scriptStartLine) || o.scriptStartLine < 1) {
                error = "--script-start takes a line number";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--services") {
            const char* v = value("--services");
            if (!v) return std::nullopt;
            o.services = v;
        } else if (a == "--remote-config") {
            const char* v = value("--remote-config");
            if (!v) return std::nullopt;
            o.remoteConfig = v;
        } else if (a == "--policy") {
            const char* v = value("--policy");
            if (!v) return std::nullopt;
            const std::string p = v;
            if (p != "firstfit" && p != "strong") {
                error = "--policy is firstfit or strong";
                return std::nullopt;
            }
            // Assigned rather than only switched on, so a later "--policy firstfit" undoes an
            // earlier "strong".
            o.strongPolicy = p == "strong";
        } else if (a == "--report-memory") {
            const char* v = value("--report-memory");
            if (!v) return std::nullopt;
            o.reportMemory = v;
        } else if (a == "--log") {
            const char* v = value("--log");
            if (!v) return std::nullopt;
            o.logFile = v;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--away-every" || a == "--away-for") {
            // Both options share one branch; passing a itself makes the message for a missing
            // value name the one that was typed.
            const char* v = value(a.c_str());
            if (!v) return std::nullopt;
            double& target = a == "--away-every" ? o.awayEvery : o.awayFor;
            if (!ParseDouble(v, target) || target < 0) {
                error = a + " takes a number of seconds";
                return std::nullopt;
            }
        } else if (a == "--seconds") {
            const char* v = value("--seconds");
            if (!v) return std::nullopt;
            // 0 is allowed and means no time limit, the same as leaving the option out.
            if (!ParseDouble(v, o.maxSeconds) || o.maxSeconds < 0) {
                error = "--seconds takes a number of seconds";
                return std::nullopt;
            }
        } else if (a == "--size") {
            const char* v = value("--size");
            if (!v) return std::nullopt;
            const std::string s = v;
            const auto x = s.find('x');
            int w = 0, h = 0;
            // "540x960" splits at index 3 into "540" and "960". The npos test must come first:
            // without an x, both substr calls would return the whole text, and "540" would pass as
            // 540x540. "540x960x2" fails because its second part is "960x2", and "x960" because
            // its first part is empty. Both sides may run from 64 to 8192, ends included.
            if (x == std::string::npos || !ParseInt(s.substr(0, x).c_str(), w) || !ParseInt(s.substr(x + 1).c_str(), h) ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size takes WIDTHxHEIGHT, e.g. 540x960";
                return std::nullopt;
            }
            // Stored only once both numbers have passed.
            o.width = w;
            o.height = h;
            o.sizeGiven = true;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop so that --headless may come before or after the options that need it.
    if (!o.headless && (o.autoplay || !o.screenshot.empty())) {
        error = "--autoplay and --screenshot need --headless";
        return std::nullopt;
    }
    // A recording captures play in the window, so a headless run or a script rules it out.
    if (!o.record.empty() && (o.headless || !o.script.empty())) {
        error = "--record records a session played in the window: not with --headless or --script";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
