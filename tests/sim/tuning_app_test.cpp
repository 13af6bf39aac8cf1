/*
 * Runs the simulator application with real arguments and judges it by its exit status, its output
 * streams and the files it writes. Each test makes a temporary directory, writes parameter files
 * there, calls RunApp and reads back the JSON, CSV or SVG. The comparison tests check a change
 * with no effect and one with a clear effect, and the sweep test follows one parameter across its
 * range. The rest check that thread count leaves the figures alone and that bad input ends with
 * status 2 and a telling message.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/json/json_value.h"
#include "sim/sim_app_run.h"

namespace {

using simtest::AppRun;
using simtest::Read;
using simtest::RunApp;
using simtest::Write;

json::JsonValue ReadJson(const std::string& path) {
    auto v = json::JsonValue::Parse(Read(path));
    // A parse failure is recorded but does not end the test; the caller gets a default value and
    // its own checks then fail too.
    EXPECT_TRUE(v.has_value()) << path;
    return v.value_or(json::JsonValue());
}

// The row of a metric in a written JSON file.
const json::JsonValue* Row(const json::JsonValue& root, const std::string& metric) {
    // The result points to an element reached through root, so the caller keeps root alive while
    // using it. A metric that is not there gives null.
    for (const json::JsonValue& r : root.Get("rows").Items()) {
        if (r.Get("metric").AsString() == metric) return &r;
    }
    return nullptr;
}

// Every tag of an SVG closed in order: a well-formed document.
bool Balanced(const std::string& svg) {
    // A stack of the names still open. For <g id="a"><text>x</text></g> it grows to g, text, then
    // each closing tag must match the top and pops it, leaving it empty.
    std::vector<std::string> open;
    for (size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        const size_t end = svg.find('>', at);
        if (end == std::string::npos) return false;
        const std::string tag = svg.substr(at + 1, end - at - 1);
        // The XML declaration and self-closing tags have no partner, so they never enter the
        // stack.
        if (tag.empty() || tag[0] == '?' || tag.back() == '/') continue;
        if (tag[0] == '/') {
            if (open.empty() || open.back() != tag.substr(1)) return false;
            open.pop_back();
        } else {
            // Only the name is kept, cut at the first space, because a closing tag repeats no
            // attributes. Without a space, find gives npos and the whole tag is taken.
            open.push_back(tag.substr(0, tag.find(' ')));
        }
    }
    return open.empty();
}

}  // namespace

TEST(SimTuning, IdenticalConfigsGiveIntervalsHoldingZero) {
    testsupport::TempDir dir;
    // Written out, but the same as the initial values.
    const std::string same = Write(dir, "same.json", R"({"score_line_1": "15", "number_line_special": 3})");
    const std::string json = dir.File("ab.json"), csv = dir.File("ab.csv"), svg = dir.File("ab.svg");
    const AppRun run = RunApp({"--games", "400", "--compare", same, "--json", json, "--csv", csv, "--plot", svg});
    ASSERT_EQ(run.status, 0) << run.err;
    const json::JsonValue root = ReadJson(json);
    ASSERT_EQ(root.Get("rows").Size(), 8u);
    for (const json::JsonValue& r : root.Get("rows").Items()) {
        // Holding zero means low <= 0 <= high; equality is allowed because identical games can
        // give an interval of zero width.
        EXPECT_LE(r.Get("low").AsDouble(), 0) << r.Get("metric").AsString();
        EXPECT_GE(r.Get("high").AsDouble(), 0) << r.Get("metric").AsString();
        EXPECT_EQ(r.Get("verdict").AsString().rfind("no clear difference", 0), 0u) << r.Get("verdict").AsString();
    }
    // The method depends on the metric: a mean gets the t interval, while a median has its
    // interval estimated by resampling.
    EXPECT_EQ(Row(root, "score_mean")->Get("method").AsString(), "paired t");
    EXPECT_EQ(Row(root, "score_median")->Get("method").AsString(), "paired bootstrap");
    EXPECT_NE(run.out.find("no clear difference in the mean score"), std::string::npos) << run.out;
    // The CSV holds the same rows, with a header.
    const std::string table = Read(csv);
    EXPECT_EQ(table.rfind("metric,label,a,b,difference,low,high,method,verdict\n", 0), 0u);
    // Eight metric rows plus the header make nine line ends.
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 9);
    const std::string picture = Read(svg);
    EXPECT_TRUE(Balanced(picture));
    // With no --remote-config, side A is named after the initial values; side B is named by the
    // path of its file.
    for (const std::string& text : {std::string("final score: histogram"), std::string("final score: cumulative share"),
                                    std::string("A: the initial values"), "B: " + same, std::string("drops per game")}) {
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
    // Stricter than comparing the two means: the whole interval must lie above zero, so the gain
    // is larger than the sampling noise.
    EXPECT_GT(mean->Get("low").AsDouble(), 0);
    EXPECT_EQ(mean->Get("verdict").AsString().rfind("B raises the mean score by ", 0), 0u);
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
    // Neighbouring thresholds may tie, so this allows equality. The check after it demands a real
    // drop from threshold 1 to 3, which a column of constant figures would not pass.
    for (size_t i = 1; i < special.size(); ++i) EXPECT_LE(special[i], special[i - 1]) << i;
    EXPECT_GT(special[0], special[2]);
    // At 1 every clearing drop is special; the score does not change.
    const json::JsonValue& first = root.Get("rows").Items()[0];
    const json::JsonValue& last = root.Get("rows").Items()[3];
    // Exact equality of doubles is intended: the threshold only changes how a drop is counted, so
    // both rows must come from the very same games.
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
    std::string first;
    for (const char* threads : {"1", "3"}) {
        const std::string json = dir.File(std::string("t") + threads + ".json");
        const AppRun run = RunApp({"--games", "200", "--compare", b, "--threads", threads, "--json", json});
        ASSERT_EQ(run.status, 0) << run.err;
        // The first pass stores its file and the second must match it byte for byte. The thread
        // count must therefore not appear in the JSON or alter the order of its rows.
        if (first.empty()) {
            first = Read(json);
        } else {
            EXPECT_EQ(Read(json), first);
        }
    }
}

TEST(SimTuning, BadKeysAndValuesExitWithTwoNamingThem) {
    testsupport::TempDir dir;
    // Valid JSON with a value that is not a number, so the refusal has to come from checking the
    // value, not from parsing the file.
    const std::string badValue = Write(dir, "v.json", R"({"number_line_special": "three"})");
    // Accepted on its own, so in the rows that use it the error can only come from the other
    // argument or from the combination.
    const std::string good = Write(dir, "g.json", R"({"score_line_1": "20"})");
    // interstitial_time_gap appears twice on purpose: a plain sweep refuses the key itself, while
    // with --economy the key is accepted and only the value "soon" is refused. The bad file is
    // likewise tried on both sides of a comparison.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--sweep", "no_such_key=1,2"}, "unknown remote key \"no_such_key\""},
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
        // Keeps the batch small should a row be accepted by mistake.
        std::vector<std::string> args = {"--games", "20"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const AppRun run = RunApp(args);
        // EXPECT lets the remaining rows run after a failure, and the message names the row.
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.message << ": " << run.err;
    }
}
