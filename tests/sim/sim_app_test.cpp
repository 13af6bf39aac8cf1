/*
 * Drives the simulator's command line through RunApp and checks the exit status, the printed
 * summary, the error texts and the files it writes, next to direct tests of the plot renderer and
 * the config file loader. Tests that need files make their own temporary folder, so they share
 * none. Several tests compare two runs: equal seeds must give equal tables, and a changed
 * configuration must show in them. RowValue and Table read the printed text and so rest on its
 * layout, a first line with the run time and then rows that start with their label.
 */
#include "sim/sim_app.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/rules/pattern_table_loader.h"
#include "sim/remote_config_file.h"
#include "sim/svg_plot.h"
#include "sim/tuning_plots.h"
#include "sim/sim_app_run.h"
#include "support/temp_dir.h"

namespace {

using simtest::AppRun;
using simtest::RunApp;
using simtest::Write;

// The first number of a row of the summary.
long long RowValue(const std::string& out, const std::string& row) {
    // The newline ties the label to the start of a line, so "score" is not found in the middle of
    // another row. A missing row gives -1, which fails both an expected 0 and an expected positive
    // count.
    const size_t at = out.find("\n" + row);
    if (at == std::string::npos) return -1;
    // Skips the newline and the label. std::stoll then passes over the padding and stops at the
    // first character that is no digit, so a row "score   412.7  380" gives 412.
    return std::stoll(out.substr(at + 1 + row.size()));
}

// The summary without its first line, which carries the run time.
std::string Table(const std::string& out) { return out.substr(out.find('\n') + 1); }

}  // namespace

// The seed is fixed and the run time is cut off, so a difference between the tables can only come
// from the number of threads.
TEST(SimApp, SameSummaryForOneAndFourThreads) {
    const AppRun one = RunApp({"--games", "150", "--seed", "5", "--threads", "1"});
    const AppRun four = RunApp({"--games", "150", "--seed", "5", "--threads", "4"});
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(four.status, 0) << four.err;
    EXPECT_EQ(Table(one.out), Table(four.out));
    // Two tables without rows would be equal as well, so the labels are looked for too.
    for (const char* row : {"score", "moves per game", "lines per clear", "special clears", "deals with retries",
                            "exception draws"}) {
        EXPECT_NE(one.out.find(row), std::string::npos) << row;
    }
}

TEST(SimApp, RemoteConfigFileTunesTheRun) {
    testsupport::TempDir dir;
    const std::string config = Write(dir, "remote.json",
                                     R"({"is_get_pattern_exception": "true", "number_play_exception": 1,
                                         "score_line_1": "500", "admob_banner_ratio": "50", "other_sdk_key": [1]})");
    // A member that is not a text, number or boolean is a bad file.
    const AppRun nested = RunApp({"--games", "20", "--remote-config", config});
    EXPECT_EQ(nested.status, 2);
    // The message has to name the offending member, quotes included, so that a user can find it in
    // a long file.
    EXPECT_NE(nested.err.find("\"other_sdk_key\""), std::string::npos) << nested.err;

    // The same tuning without the array. It mixes a boolean, a number and a number written as
    // text, and all three forms must be taken.
    const std::string good = Write(dir, "good.json",
                                   R"({"is_get_pattern_exception": true, "number_play_exception": 1,
                                       "score_line_1": "500"})");
    const AppRun plain = RunApp({"--games", "50"});
    const AppRun tuned = RunApp({"--games", "50", "--remote-config", good});
    ASSERT_EQ(tuned.status, 0) << tuned.err;
    // Neither run names a seed, so both use the default one and only the config file can make the
    // tables differ.
    EXPECT_NE(Table(plain.out), Table(tuned.out));
    // A missing row would read as -1, so the 0 also shows that the row is printed.
    EXPECT_EQ(RowValue(plain.out, "exception draws"), 0) << plain.out;
    EXPECT_GT(RowValue(tuned.out, "exception draws"), 0) << tuned.out;
}

// A compare plays A and B side by side in one process: its games of each
// are, row for row, those of a run of that configuration alone.
TEST(SimApp, ACompareGivesTheGamesOfEachConfigurationAlone) {
    testsupport::TempDir dir;
    const std::string b = Write(dir, "b.json",
                                R"({"score_line_2": "60", "number_line_special": "2",
                                    "is_get_pattern_exception": "true", "number_play_exception": "1"})");
    const std::string common[] = {"--games", "200", "--seed", "4"};
    auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args(std::begin(common), std::end(common));
        args.insert(args.end(), extra.begin(), extra.end());
        const AppRun r = RunApp(args);
        EXPECT_EQ(r.status, 0) << r.err;
    };
    // The three runs use different thread counts on purpose: equal rows then show that neither the
    // threads nor the configuration alongside changes a game.
    run({"--threads", "3", "--compare", b, "--games-csv", dir.File("ab.csv")});
    run({"--threads", "2", "--games-csv", dir.File("a.csv")});
    run({"--threads", "1", "--remote-config", b, "--games-csv", dir.File("b.csv")});
    // Rows of one configuration, named A as a run alone names its own.
    auto rows = [](const std::string& csv, const std::string& config) {
        // Keeps the header as it is and takes the rows whose first field is the given name,
        // written again under the name A. For B, a row "B,17,..." becomes "A,17,...", which can be
        // compared with the file of a run that had B as its only configuration.
        std::istringstream in(csv);
        std::string line, kept;
        std::getline(in, line);
        kept = line + "\n";
        while (std::getline(in, line))
            if (line.rfind(config + ",", 0) == 0) kept += "A" + line.substr(config.size()) + "\n";
        return kept;
    };
    const std::string ab = simtest::Read(dir.File("ab.csv"));
    const std::string a = simtest::Read(dir.File("a.csv"));
    // One header and 200 games make 201 line ends. Without this check, two files holding only a
    // header would pass as equal.
    ASSERT_GT(std::count(a.begin(), a.end(), '\n'), 200);
    EXPECT_EQ(rows(ab, "A"), a);
    EXPECT_EQ(rows(ab, "B"), simtest::Read(dir.File("b.csv")));
    // If both configurations gave the same rows, the two equalities above could not tell a mix-up
    // of A and B from a correct split.
    EXPECT_NE(rows(ab, "A"), rows(ab, "B"));
}

TEST(SimApp, BadInputExitsWithTwo) {
    testsupport::TempDir dir;
    // Each case pairs a command line with a piece of the error text it must give. The Write calls
    // run while this table is built, so the files exist before the first run.
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {"bad argument", {"--games", "many"}, "--games needs"},
        {"missing patterns", {"--patterns", dir.File("none.txt")}, "cannot be opened"},
        {"broken patterns", {"--patterns", Write(dir, "p.txt", "band Level_1 10\n")}, "shape O0 is missing"},
        {"missing config", {"--remote-config", dir.File("none.json")}, "cannot be opened"},
        {"invalid json", {"--remote-config", Write(dir, "a.json", "{\"score_line_1\": ")}, "not valid JSON"},
        {"not an object", {"--remote-config", Write(dir, "b.json", "[1, 2]")}, "must be a JSON object"},
        {"malformed value", {"--remote-config", Write(dir, "c.json", R"({"score_line_2": "forty"})")},
         "malformed value for \"score_line_2\""},
        {"plot in a missing folder", {"--games", "3", "--plot", dir.File("no/such/dir/p.svg")}, "cannot write the plot"},
    };
    for (const auto& c : cases) {
        const AppRun run = RunApp(c.args);
        EXPECT_EQ(run.status, 2) << c.name;
        // Looks for a piece of the message only, so the text around it may hold a path or further
        // detail.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
    }
    // The counter-case: asking for help is a success and must not share the status of bad input.
    EXPECT_EQ(RunApp({"--help"}).status, 0);
}

// Outside files are read only up to a bound, and never from a device, FIFO or
// folder, which could block the run or never end.
TEST(SimApp, OutsideFilesAreBoundedAndOnlyPlainFiles) {
    testsupport::TempDir dir;
    // Valid JSON and a valid table just over the bound, so only the bound refuses them.
    const std::string hugeConfig = Write(dir, "huge.json", "{\"pad\": \"" + std::string(1u << 20, 'x') + "\"}");
    // Exactly one byte over the bound. The config above is 11 bytes over: 1048576 letters with 9
    // bytes before them and 2 after.
    const std::string hugeTable = Write(dir, "huge.txt", std::string(game::PatternTableLoader::kMaxFileBytes + 1, '\n'));
    const std::string fifo = dir.File("fifo");
    // Nothing ever opens this FIFO for writing, so an ordinary open for reading would wait without
    // end and the test would hang instead of failing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {"config over the bound", {"--remote-config", hugeConfig}, "larger than 1048576 bytes"},
        {"compare over the bound", {"--compare", hugeConfig}, "larger than 1048576 bytes"},
        {"patterns over the bound", {"--patterns", hugeTable}, "larger than 1048576 bytes"},
        {"compare with a device", {"--compare", "/dev/zero"}, "not a regular file"},
        {"config a FIFO", {"--remote-config", fifo}, "not a regular file"},
        {"config a folder", {"--remote-config", dir.Path().string()}, "folder"},
        {"patterns a device", {"--patterns", "/dev/zero"}, "not a regular file"},
        {"patterns a FIFO", {"--patterns", fifo}, "not a regular file"},
    };
    for (const auto& c : cases) {
        // A valid, small game count comes first, so the file argument is the only thing that can
        // be refused.
        std::vector<std::string> args = {"--games", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const AppRun run = RunApp(args);
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
    }
}

// Scores saturate as the game's do (and a negative line value is no points),
// and every figure of a row stays apart from the next, however wide.
TEST(SimApp, HostileLineValuesGiveTheGamesScoresInColumnsApart) {
    testsupport::TempDir dir;
    // Gives score_line_1 to score_line_7 the same text. The comma goes before each member except
    // the first, since JSON allows none at the end.
    auto table = [&](const std::string& name, const std::string& value) {
        std::string json = "{";
        for (int n = 1; n <= 7; ++n) json += (n > 1 ? ", " : "") + std::string("\"score_line_") + std::to_string(n) + "\": \"" + value + "\"";
        return Write(dir, name, json + "}");
    };
    // The two values are the ends of the signed 32-bit range, the largest for A and the smallest
    // for B.
    const AppRun run = RunApp({"--games", "20", "--remote-config", table("high.json", "2147483647"), "--compare",
                               table("low.json", "-2147483648"), "--resamples", "100"});
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t at = run.out.find("\nmean score");
    ASSERT_NE(at, std::string::npos) << run.out;
    // Starts reading right after the label. The >> operator splits at white space, so two figures
    // printed without a gap would arrive as one word.
    std::istringstream row(run.out.substr(at + std::string("\nmean score").size()));
    std::string a, b, difference;
    row >> a >> b >> difference;
    for (const std::string* figure : {&a, &b}) {
        // std::stod reports how many characters it used. For a joined "12.5-3" it stops after 4 of
        // 6, so a count below the word's length reveals two figures run together.
        size_t used = 0;
        const double value = std::stod(*figure, &used);
        EXPECT_EQ(used, figure->size()) << "one figure, not two run together: " << *figure;
        EXPECT_GE(value, 0) << *figure;
        // The upper limit is the largest signed 32-bit value. A total that had wrapped round to a
        // negative number would fail the lower limit instead.
        EXPECT_LE(value, 2147483647.0) << *figure;
    }
    EXPECT_GT(std::stod(a), 1e6);  // the high table does score
}

TEST(SimApp, PlotIsAnSvgPicture) {
    testsupport::TempDir dir;
    const std::string path = dir.File("plot.svg");
    const AppRun run = RunApp({"--games", "30", "--plot", path});
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(path);
    std::stringstream svg;
    svg << in.rdbuf();
    const std::string text = svg.str();
    // A search backwards from position 0 can match only at the very start, so this is a test for a
    // prefix.
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(text.find("final score"), std::string::npos);
    EXPECT_NE(text.find("drops per game"), std::string::npos);
    // The last 7 characters are the closing tag and its line end, so a picture cut short fails
    // here.
    EXPECT_EQ(text.substr(text.size() - 7), "</svg>\n");
}

TEST(SvgPlot, BarsForBothHistogramsAndEscapedTitle) {
    // Whole numbers get bins a whole number wide: scores 0 to 499 in 100
    // bins of 5, drops 0 to 59 in 60 bins of 1.
    std::vector<sim::GameRecord> records(60);
    // The scores reach both ends of their range: game 0 gives 0 and game 27 gives 27 * 37 % 500 =
    // 499. The moves are simply 0 to 59.
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].score = static_cast<int64_t>(i * 37 % 500);
        records[i].moves = static_cast<int64_t>(i);
    }
    const std::string svg = sim::RenderPlot(records, "a < b & \"c\"");
    size_t bars = 0;
    // Counts only rectangles whose first attribute is x. The expected 160 is 100 score bins plus
    // 60 drop bins; 60 games cannot fill 100 bins, so empty bins must be drawn as well.
    for (size_t at = svg.find("<rect x="); at != std::string::npos; at = svg.find("<rect x=", at + 1)) ++bars;
    EXPECT_EQ(bars, 160u);
    EXPECT_NE(svg.find("a &lt; b &amp; &quot;c&quot;"), std::string::npos);
    EXPECT_EQ(svg.find("a < b"), std::string::npos);
}

// A text is kept as it stands, while numbers and booleans take their written form. A null has no
// such form, and one null member is enough for the loader to return no values at all.
TEST(RemoteConfigFile, MembersBecomeTexts) {
    testsupport::TempDir dir;
    const std::string path = Write(dir, "r.json", R"({"a": "x", "b": 12, "c": 1.5, "d": false})");
    const auto file = sim::LoadRemoteConfigFile(path);
    ASSERT_TRUE(file.values.has_value()) << file.error;
    const std::map<std::string, std::string> expected{{"a", "x"}, {"b", "12"}, {"c", "1.5"}, {"d", "false"}};
    EXPECT_EQ(*file.values, expected);
    const auto nullMember = sim::LoadRemoteConfigFile(Write(dir, "n.json", R"({"a": null})"));
    EXPECT_FALSE(nullMember.values.has_value());
}

TEST(SimApp, TheStrongRunIsReportedBesideFirstFitOnTheSameGames) {
    // Seed and game count match those of the plain run below, so the first-fit games played beside
    // the strong ones must be the same games.
    const AppRun strong = RunApp({"--games", "12", "--seed", "3", "--policy", "strong"});
    const AppRun firstFit = RunApp({"--games", "12", "--seed", "3"});
    ASSERT_EQ(strong.status, 0) << strong.err;
    ASSERT_EQ(firstFit.status, 0) << firstFit.err;
    const size_t beside = strong.out.find("beside first-fit on the same games:");
    ASSERT_NE(beside, std::string::npos) << strong.out;
    // A first-fit run has no other policy to stand beside, so the heading must be missing there.
    EXPECT_EQ(firstFit.out.find("beside first-fit"), std::string::npos);
    // The first-fit row repeats the first-fit run's own mean and median.
    const std::string rows = strong.out.substr(beside);
    const long long meanScore = RowValue(firstFit.out, "score");
    // The text searched begins at the heading, so a row of the main summary above it cannot be
    // picked up by mistake. RowValue drops decimals on both sides, which makes this a comparison
    // of whole points.
    EXPECT_EQ(RowValue(rows, "firstfit"), meanScore);
    EXPECT_EQ(RowValue(rows, "strong"), RowValue(strong.out, "score"));
    EXPECT_NE(rows.find("games last"), std::string::npos);
}

TEST(SvgPlot, EffectsPanelNamesEveryRowAndKeepsFarOnesOnTheAxis) {
    // Four kinds of row: an ordinary effect with its interval, one far beyond the others, one
    // without any value, and one with a value but no interval. The true in the last field is what
    // puts the star after the name.
    const std::vector<sim::EffectRow> effects = {
        {"mean score", 12.5, 11.0, 14.0, true},
        {"refusals (time gap) per player-hour", 1783, 1600, 1950, true},
        {"app-open ads per player-hour", std::nullopt, std::nullopt, std::nullopt, false},
        {"special clears per game", 3, std::nullopt, std::nullopt, false},
    };
    const std::string svg = sim::RenderDistributions("t", effects, {}, "", "");
    for (const char* text : {">mean score *<", ">refusals (time gap) per player-hour *<",
                             ">app-open ads per player-hour (A is 0: not drawn)<",
                             ">special clears per game (no interval)<", ">+1783 %<"}) {
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    }
    // The far row is drawn at the axis' end, which stays near the others.
    EXPECT_EQ(svg.find(">2000<"), std::string::npos);
    // The axis ends near 200 although one effect is 1783. Stretched to 2000 it would squeeze the
    // effect of 12.5 into a sliver. The angle brackets keep "200" from matching inside "2000".
    EXPECT_NE(svg.find(">200<"), std::string::npos);
}
