/*
 * Runs the whole simulator with command-line arguments and checks its exit status, its printed
 * report and the files it writes. Configurations are written to a temporary directory first, then
 * the app runs, then its JSON, CSV or SVG output is read back from the same directory. Small
 * helpers parse the JSON, pick out a metric's row and check that an SVG is well nested. Two tests
 * go to the remote key list directly and hold it against the code that accepts or applies the
 * keys. The checks rely on relations that must hold between figures, such as order, sums and
 * ratios, more than on fixed scores.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "game/rules/fire_base_controller2.h"
#include "platform/json/json_value.h"
#include "sim/remote_keys.h"
#include "sim/sim_app_run.h"

namespace {

using simtest::AppRun;
using simtest::Read;
using simtest::RunApp;
using simtest::Write;

// A function that returns a value can't use the ASSERT macros, so a parse failure is recorded and
// an empty value returned. The calling test goes on and will then fail on its own checks too.
json::JsonValue ReadJson(const std::string& path) {
    auto v = json::JsonValue::Parse(Read(path));
    EXPECT_TRUE(v.has_value()) << path;
    return v.value_or(json::JsonValue());
}

// The row of a metric in a written JSON file.
const json::JsonValue* Row(const json::JsonValue& root, const std::string& metric) {
    // The first row with the name wins, and null means there is none. The pointer is borrowed from
    // the parsed document, so the caller has to keep root alive while using it.
    for (const json::JsonValue& r : root.Get("rows").Items()) {
        if (r.Get("metric").AsString() == metric) return &r;
    }
    return nullptr;
}

// Every tag of an SVG closed in order: a well-formed document.
bool Balanced(const std::string& svg) {
    // Names of elements still open, innermost last. For a group holding one text element the stack
    // grows to two names, shrinks as the text and then the group close, and ends empty.
    std::vector<std::string> open;
    for (size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        const size_t end = svg.find('>', at);
        if (end == std::string::npos) return false;
        const std::string tag = svg.substr(at + 1, end - at - 1);
        // Declarations and self-closing elements have no closing partner, so pushing them would
        // leave the stack unbalanced.
        if (tag.empty() || tag[0] == '?' || tag.back() == '/') continue;
        if (tag[0] == '/') {
            // A closing tag has to name the innermost open element. Testing for an empty stack
            // first keeps back() from being called on one.
            if (open.empty() || open.back() != tag.substr(1)) return false;
            open.pop_back();
        } else {
            // The name ends at the first space, where attributes begin. Without a space, find
            // returns npos and substr takes the whole tag.
            open.push_back(tag.substr(0, tag.find(' ')));
        }
    }
    return open.empty();
}

}  // namespace

TEST(SimTuning, IdenticalConfigsGiveNoIntervalAndSayWhy) {
    testsupport::TempDir dir;
    // Written out, but the same as the initial values: every pair equal.
    const std::string same = Write(dir, "same.json", R"({"score_line_1": "15", "number_line_special": 3})");
    const std::string json = dir.File("ab.json"), csv = dir.File("ab.csv"), svg = dir.File("ab.svg");
    const AppRun run = RunApp({"--games", "400", "--compare", same, "--json", json, "--csv", csv, "--plot", svg});
    ASSERT_EQ(run.status, 0) << run.err;
    const json::JsonValue root = ReadJson(json);
    ASSERT_EQ(root.Get("rows").Size(), 8u);
    for (const json::JsonValue& r : root.Get("rows").Items()) {
        EXPECT_TRUE(r.Get("low").IsNull()) << r.Get("metric").AsString();
        EXPECT_FALSE(r.Get("significant").AsBool()) << r.Get("metric").AsString();
        EXPECT_EQ(r.Get("verdict").AsString().rfind("no verdict: ", 0), 0u) << r.Get("verdict").AsString();
    }
    EXPECT_EQ(Row(root, "score_mean")->Get("no_interval").AsString(), "A and B are equal in every one of the 400 pairs");
    // The reason differs from that of the mean because the median is bootstrapped: its interval
    // fails when the resamples don't vary, not when the pairs are inspected.
    EXPECT_EQ(Row(root, "score_median")->Get("no_interval").AsString(), "every resample gives +0.0");
    EXPECT_NE(run.out.find("no row"), std::string::npos) << run.out;
    // The CSV holds the same rows, with a header.
    const std::string table = Read(csv);
    EXPECT_EQ(table.rfind("metric,label,a,b,difference,percent_of_a,low,high,method,p,holm_p,significant,verdict\n", 0),
              0u);
    // Eight rows and the header make nine line ends, which also shows that no label or verdict
    // breaks its line.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 9);
    const std::string picture = Read(svg);
    EXPECT_TRUE(Balanced(picture));
    // The literals are wrapped in std::string because a braced list in a range-for needs a single
    // element type, and one entry is built from the path of the B file.
    for (const std::string& text : {std::string("final score: histogram"), std::string("final score: cumulative share"),
                                    std::string("A: the initial values"), "B: " + same, std::string("drops per game"),
                                    std::string("B - A in percent of A with 95 % intervals")}) {
        EXPECT_NE(picture.find(text), std::string::npos) << text;
    }
}

TEST(SimTuning, MorePointsPerLineRaiseTheMeanScoreBeyondTheInterval) {
    testsupport::TempDir dir;
    const std::string richer = Write(dir, "b.json", R"({"score_line_1": "60", "score_line_2": "160",
                                                        "score_line_3": "320"})");
    const std::string json = dir.File("ab.json");
    const AppRun run = RunApp({"--games", "300", "--seed", "4", "--compare", richer, "--json", json});
    ASSERT_EQ(run.status, 0) << run.err;
    const json::JsonValue root = ReadJson(json);
    const json::JsonValue* mean = Row(root, "score_mean");
    ASSERT_NE(mean, nullptr);
    EXPECT_GT(mean->Get("b").AsDouble(), mean->Get("a").AsDouble());
    // A lower bound above 0 puts the whole interval on the positive side. That alone is not enough
    // for the next check, which also takes Holm's adjustment into account.
    EXPECT_GT(mean->Get("low").AsDouble(), 0);
    EXPECT_TRUE(mean->Get("significant").AsBool());
    EXPECT_EQ(mean->Get("verdict").AsString().rfind("B raises the mean score by ", 0), 0u);
    // Recomputed from the two means in the same row: a = 200 and b = 250 would give 25. The tight
    // tolerance requires the JSON to hold unrounded figures.
    EXPECT_NEAR(mean->Get("percent_of_a").AsDouble(),
                100 * (mean->Get("b").AsDouble() - mean->Get("a").AsDouble()) / mean->Get("a").AsDouble(), 1e-9);
    EXPECT_NE(run.out.find("Holm's adjustment across the "), std::string::npos) << run.out;
}

TEST(SimTuning, SweepOfTheSpecialClearThresholdFallsMonotonically) {
    testsupport::TempDir dir;
    const std::string json = dir.File("sweep.json"), svg = dir.File("sweep.svg");
    // A drop counts as special from number_line_special lines on: the same
    // games give fewer special clears the higher the threshold.
    const AppRun run = RunApp({"--games", "300", "--sweep", "number_line_special=1:4:1", "--json", json, "--plot", svg});
    ASSERT_EQ(run.status, 0) << run.err;
    const json::JsonValue root = ReadJson(json);
    ASSERT_EQ(root.Get("rows").Size(), 4u);
    std::vector<double> special, clears;
    for (const json::JsonValue& r : root.Get("rows").Items())
        special.push_back(r.Get("special_clears_per_game").Get("value").AsDouble());
    // Neighbouring thresholds may tie if no drop clears exactly that many lines, so equality is
    // allowed here. The strict check below compares thresholds 1 and 3 to make sure the setting
    // has an effect at all.
    for (size_t i = 1; i < special.size(); ++i) EXPECT_LE(special[i], special[i - 1]) << i;
    EXPECT_GT(special[0], special[2]);
    // At 1 every clearing drop is special; the score does not change.
    const json::JsonValue& first = root.Get("rows").Items()[0];
    // Rows are read by position and so must follow the order of the sweep, thresholds 1 and 4.
    // Their mean scores are compared exactly, since the same games with the same scores leave no
    // room for rounding differences.
    const json::JsonValue& last = root.Get("rows").Items()[3];
    EXPECT_EQ(first.Get("score_mean").Get("value").AsDouble(), last.Get("score_mean").Get("value").AsDouble());
    const std::string picture = Read(svg);
    EXPECT_TRUE(Balanced(picture));
    EXPECT_NE(picture.find("number_line_special"), std::string::npos);
    EXPECT_NE(picture.find("95 % interval"), std::string::npos);
    EXPECT_NE(run.out.find("number_line_special"), std::string::npos);
}

TEST(SimTuning, SameFiguresForAnyThreadCount) {
    testsupport::TempDir dir;
    const std::string b = Write(dir, "b.json", R"({"score_line_2": "70"})");
    // Holds the file of the single-threaded run as the reference. The comparison is byte for byte,
    // so neither the thread count nor the output path, which differs between the runs, may appear
    // in the JSON.
    std::string first;
    for (const char* threads : {"1", "3"}) {
        const std::string json = dir.File(std::string("t") + threads + ".json");
        const AppRun run = RunApp({"--games", "200", "--compare", b, "--threads", threads, "--json", json});
        ASSERT_EQ(run.status, 0) << run.err;
        if (first.empty()) {
            first = Read(json);
        } else {
            EXPECT_EQ(Read(json), first);
        }
    }
}

TEST(SimTuning, BadKeysAndValuesExitWithTwoNamingThem) {
    testsupport::TempDir dir;
    const std::string badValue = Write(dir, "v.json", R"({"number_line_special": "three"})");
    const std::string good = Write(dir, "g.json", R"({"score_line_1": "20"})");
    const std::string typo = Write(dir, "t.json", R"({"score_line1": "18"})");
    // The value is fine in itself; the key is refused because a rules-only run would never use it.
    // In an economy run the same key gets as far as having its value checked, as the "soon" case
    // shows.
    const std::string sdkOnly = Write(dir, "s.json", R"({"interstitial_time_gap": "40"})");
    // The messages are fragments, so the text around them can change freely. Some cases write
    // their configuration while the table is being built, which is why the directory has to exist
    // before it.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--sweep", "no_such_key=1,2"}, "unknown remote key \"no_such_key\""},
        // Typos name the nearest key, wherever they come in.
        {{"--sweep", "score_line1=1,2"}, "unknown remote key \"score_line1\" (the nearest known key is \"score_line_1\""},
        {{"--compare", typo}, "unknown remote key \"score_line1\" (the nearest known key is \"score_line_1\""},
        {{"--remote-config", typo}, "unknown remote key \"score_line1\" (the nearest known key is \"score_line_1\""},
        {{"--economy", "--game", BP_GAME_BINARY, "--compare", typo}, "the nearest known key is \"score_line_1\""},
        {{"--economy", "--game", BP_GAME_BINARY, "--compare", Write(dir, "gap.json", R"({"interstitial_time_ga": 3})")},
         "the nearest known key is \"interstitial_time_gap\""},
        // Keys the rules never read, in a rules-only run.
        {{"--compare", sdkOnly}, "\"interstitial_time_gap\" is read by the SDK, not the puzzle rules"},
        {{"--remote-config", Write(dir, "game.json", R"({"number_play_to_popup_rate": "5"})")},
         "\"number_play_to_popup_rate\" is read by the game, not the puzzle rules"},
        {{"--compare", Write(dir, "unread.json", R"({"display_banner_ads": "false"})")},
         "nothing in the game reads the remote key \"display_banner_ads\""},
        {{"--sweep", "score_line_1=10,20", "--baseline", "ten"}, "--baseline: malformed value"},
        {{"--power", "drops=3"}, "--power: \"drops\" is not a mean figure"},
        {{"--sweep", "score_line_1=ten,20"}, "malformed value for \"score_line_1\": \"ten\""},
        {{"--sweep", "is_get_pattern_exception=maybe"}, "malformed value for \"is_get_pattern_exception\""},
        {{"--sweep", "score_line_1=40:10:5"}, "FROM <= TO"},
        {{"--sweep", "score_line_1"}, "KEY=V1,V2"},
        {{"--sweep", "interstitial_time_gap=10,20"}, "\"interstitial_time_gap\" is read by the SDK"},
        {{"--compare", badValue}, "malformed value for \"number_line_special\""},
        {{"--remote-config", badValue, "--compare", good}, "malformed value for \"number_line_special\""},
        {{"--compare", dir.File("none.json")}, "cannot be opened"},
        {{"--compare", good, "--sweep", "score_line_1=1,2"}, "do not go together"},
        {{"--economy", "--sweep", "interstitial_time_gap=soon", "--game", BP_GAME_BINARY},
         "malformed value for \"interstitial_time_gap\""},
        {{"--economy", "--game", dir.File("no-game")}, "is missing"},
        {{"--economy", "--minutes", "0"}, "--minutes needs"},
        {{"--economy", "--players", "-3"}, "--players needs"},
        {{"--resamples", "5"}, "--resamples needs"},
    };
    for (const auto& c : cases) {
        // A small number of games comes first in each run, so a case that is wrongly accepted ends
        // quickly instead of playing a full default run.
        std::vector<std::string> args = {"--games", "20"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const AppRun run = RunApp(args);
        // Status 2 tells a usage error apart from success, and the message must be on the error
        // stream rather than in the report.
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.message << ": " << run.err;
    }
}

TEST(SimTuning, EveryListedKeyTakesItsOwnDefault) {
    const AppRun run = RunApp({"--list-keys"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<sim::KeyEntry> keys = sim::ReadKeys();
    // Without a lower limit, an empty key list would let the loop below pass without checking
    // anything.
    ASSERT_GT(keys.size(), 30u);
    for (const sim::KeyEntry& k : keys) {
        // The line break before and the space after pin the key to the start of a line, so a key
        // can't be found as part of a longer one.
        EXPECT_NE(run.out.find("\n" + k.key + " "), std::string::npos) << k.key;
        EXPECT_FALSE(k.tunes.empty()) << k.key;
        // Economy runs take every listed key; rules-only runs the rules' alone.
        EXPECT_EQ(sim::CheckRemoteValue(k.key, k.defaultText, true), "") << k.key;
        // An empty result means the value is accepted. The comparison works both ways: a rules key
        // must pass in a rules-only run, and a key with another reader must be refused there.
        EXPECT_EQ(sim::CheckRemoteValue(k.key, k.defaultText, false).empty(), k.reader == sim::KeyReader::Rules)
            << k.key;
    }
}

// A key the listing says the rules read is one the rules' tuning takes:
// another value of it gives another RulesConfig; any other key none.
TEST(SimTuning, TheRulesKeysAreThoseTheRulesTuningTakes) {
    for (const sim::KeyEntry& k : sim::ReadKeys()) {
        // A bool flipped; a number with a digit more ("15" -> "151").
        const std::string other = k.defaultText == "false" ? "true"
                                  : k.defaultText == "true" ? "false"
                                                            : k.defaultText + "1";
        std::vector<std::string> rejected;
        // The lookup answers for one key and leaves the rest unset, so they keep their defaults.
        // Whatever differs from a default RulesConfig must then come from this key.
        const game::RulesConfig rules = game::FireBaseController2::RulesFrom(
            [&](std::string_view key) -> std::optional<std::string> {
                if (key == k.key) return other;
                return std::nullopt;
            },
            rejected);
        // Rules out the case where a configuration stays unchanged merely because the altered
        // value could not be parsed.
        EXPECT_TRUE(rejected.empty()) << k.key;
        EXPECT_EQ(rules != game::RulesConfig{}, k.reader == sim::KeyReader::Rules) << k.key;
    }
}

TEST(SimTuning, PerGameCsvRedoesTheFigures) {
    testsupport::TempDir dir;
    const std::string b = Write(dir, "b.json", R"({"score_line_1": "30"})");
    const std::string json = dir.File("ab.json"), games = dir.File("games.csv");
    const AppRun run = RunApp({"--games", "120", "--compare", b, "--json", json, "--games-csv", games});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream in(Read(games));
    std::string line;
    std::getline(in, line);
    std::vector<std::string> header;
    // The stream holds its own copy of the header, so line can be reused as the buffer for the
    // single names.
    for (std::istringstream h(line); std::getline(h, line, ',');) header.push_back(line);
    const auto column = [&](const char* name) {
        // A name that is missing yields header.size(), which the check below catches before the
        // index is used on a row.
        return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    ASSERT_EQ(header[0], "config");
    ASSERT_EQ(header[1], "game");
    for (const char* name : {"score", "drops", "lines", "clears", "special_clears", "deals_retried", "retries"})
        ASSERT_LT(column(name), header.size()) << name;
    std::map<std::string, std::vector<std::vector<double>>> rows;
    while (std::getline(in, line)) {
        std::vector<double> values;
        std::string config, field;
        std::istringstream r(line);
        // The configuration name is not a number, so it is taken off first and becomes the map
        // key. The remaining fields must all be numeric, as std::stod throws on other text.
        std::getline(r, config, ',');
        while (std::getline(r, field, ',')) values.push_back(std::stod(field));
        rows[config].push_back(values);
    }
    ASSERT_EQ(rows["A"].size(), 120u);
    ASSERT_EQ(rows["B"].size(), 120u);
    // The mean score and lines per clear of the report, from the rows.
    const json::JsonValue root = ReadJson(json);
    auto mean = [&](const std::string& config, size_t at) {
        double sum = 0;
        // The stored values lack the leading config field, so a header column sits one place lower
        // here: "game" is column 1 in the header and index 0 in the row.
        for (const auto& r : rows[config]) sum += r[at - 1];
        return sum / static_cast<double>(rows[config].size());
    };
    EXPECT_NEAR(mean("A", column("score")), Row(root, "score_mean")->Get("a").AsDouble(), 1e-9);
    EXPECT_NEAR(mean("B", column("score")), Row(root, "score_mean")->Get("b").AsDouble(), 1e-9);
    // A ratio of totals, not a mean of ratios. Two games with 2 lines in 1 clear and 6 lines in 2
    // clears give 8 / 3 = 2.67, whereas averaging 2 and 3 would give 2.5.
    EXPECT_NEAR(mean("B", column("lines")) / mean("B", column("clears")),
                Row(root, "lines_per_clear")->Get("b").AsDouble(), 1e-9);
    EXPECT_NEAR(mean("A", column("drops")), Row(root, "drops_per_game")->Get("a").AsDouble(), 1e-9);
    // Counting starts at 0 and rows come in playing order, so the eighth row belongs to game 7
    // even if several threads played the games.
    EXPECT_EQ(rows["A"][7][0], 7);  // the game's index
}

TEST(SimTuning, SweepGivesPairedDifferencesFromItsBaseline) {
    testsupport::TempDir dir;
    const std::string json = dir.File("sweep.json");
    // 25 is not among the values: it is played as well.
    const AppRun run =
        RunApp({"--games", "200", "--sweep", "score_line_1=10,20,40", "--baseline", "25", "--json", json});
    ASSERT_EQ(run.status, 0) << run.err;
    const json::JsonValue root = ReadJson(json);
    // Three listed values plus the added baseline.
    ASSERT_EQ(root.Get("rows").Size(), 4u);
    EXPECT_EQ(root.Get("baseline").AsString(), "25");
    double baseline = 0;
    for (const json::JsonValue& r : root.Get("rows").Items()) {
        if (r.Get("value").AsString() == "25") baseline = r.Get("score_mean").Get("value").AsDouble();
    }
    // Zero is the starting value, so this stops the test if no row for 25 was found.
    ASSERT_GT(baseline, 0);
    for (const json::JsonValue& r : root.Get("rows").Items()) {
        const json::JsonValue& mean = r.Get("score_mean");
        if (r.Get("value").AsString() == "25") {
            // The baseline has no difference from itself, and its null entry can't be read like
            // the others.
            EXPECT_TRUE(mean.Get("from_baseline").IsNull());
            continue;
        }
        // Fewer or more points per line move every game's score one way.
        const json::JsonValue& d = mean.Get("from_baseline");
        // The mean of paired differences equals the difference of the two means, so the figure can
        // be checked from the levels without the single games.
        EXPECT_NEAR(d.Get("difference").AsDouble(), mean.Get("value").AsDouble() - baseline, 1e-9);
        EXPECT_EQ(d.Get("method").AsString(), "paired t");
        EXPECT_TRUE(d.Get("significant").AsBool()) << r.Get("value").AsString();
        // Three values differ from the baseline. A family larger than 3 shows that the adjustment
        // spans further figures as well, not just the mean score.
        EXPECT_EQ(d.Get("holm_family").AsDouble() > 3, true);
    }
    for (const char* text : {"levels: each cell is that value's figure with its own 95 % interval",
                             "differences from the baseline score_line_1 = 25, paired", "Holm's adjustment across the",
                             "confirm it with its own\n  --compare"}) {
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    }
}

TEST(SimTuning, PowerPlansFromThePilot) {
    testsupport::TempDir dir;
    const std::string b = Write(dir, "b.json", R"({"score_line_1": "18"})");
    const AppRun run = RunApp({"--games", "200", "--compare", b, "--power", "10"});
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t at = run.out.find("power: to find a difference of 10.0 in the mean score with 80 % power");
    ASSERT_NE(at, std::string::npos) << run.out;
    // The seven characters skipped are ", plan " itself, and std::stoll stops at the first
    // character after the number. The search begins at the power line so that earlier text can't
    // match.
    const long long games = std::stoll(run.out.substr(run.out.find(", plan ", at) + 7));
    EXPECT_GT(games, 10);
    // Half the difference asks for about four times the games.
    const AppRun half = RunApp({"--games", "200", "--compare", b, "--power", "score_mean=5"});
    const size_t halfAt = half.out.find(", plan ");
    ASSERT_NE(halfAt, std::string::npos) << half.out;
    // The required number grows with (sd / difference) squared. The pilot is the same, so going
    // from 10 to 5 multiplies it by 2^2 = 4; the tolerance covers rounding to whole games and the
    // small-sample part of the t test.
    EXPECT_NEAR(static_cast<double>(std::stoll(half.out.substr(halfAt + 7))) / static_cast<double>(games), 4, 0.2);
}

TEST(SimTuning, OneGameGivesValuesAndNoVerdict) {
    testsupport::TempDir dir;
    const std::string b = Write(dir, "b.json", R"({"score_line_1": "30"})");
    const std::string json = dir.File("one.json");
    const AppRun run = RunApp({"--games", "1", "--compare", b, "--json", json});
    ASSERT_EQ(run.status, 0) << run.err;
    // These two fragments belong to printed intervals. With a single game neither may appear,
    // though the report itself must still be written and the exit status stay 0.
    EXPECT_EQ(run.out.find("95 % interval +"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("(95 %)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("no rows with a test"), std::string::npos) << run.out;
    const json::JsonValue root = ReadJson(json);
    ASSERT_EQ(root.Get("rows").Size(), 8u);
    for (const json::JsonValue& r : root.Get("rows").Items()) {
        EXPECT_TRUE(r.Get("low").IsNull()) << r.Get("metric").AsString();
        EXPECT_EQ(r.Get("verdict").AsString().rfind("no verdict: only 1 pair", 0), 0u) << r.Get("verdict").AsString();
    }
    // Values are still reported when nothing can be tested. The check is strict, so the one game
    // played has to earn points through the raised setting at least once.
    EXPECT_GT(Row(root, "score_mean")->Get("b").AsDouble(), Row(root, "score_mean")->Get("a").AsDouble());
}
