/*
 * Checks the header lines of a recording in both directions: PrefsLine and ArgsLine write settings
 * and options as text, and ReadHeader and SplitWords take that text apart again. Apply then merges
 * the arguments of a Header into a CliOptions. A closing table checks which texts ReadHeader
 * accepts and which line number it reports on failure.
 */
#include "app/recording_format.h"

#include <gtest/gtest.h>

using app::CliOptions;
using app::RecordingFormat;
using app::ScenarioError;

namespace {

TEST(RecordingFormat, StoredSettingsGoOutAndComeBackWithTheirTypes) {
    RecordingFormat::Prefs prefs;
    engine::PrefValue i, f, s;
    i.intValue = -7;
    f.type = engine::PrefValue::Type::Float;
    // 0.1 has no exact binary form, so the exact comparison below holds only if enough digits are
    // written to restore the same float.
    f.floatValue = 0.1f;
    s.type = engine::PrefValue::Type::String;
    // The quotes, line break and # would each break a one-line header if written raw.
    s.stringValue = "a \"b\"\nc # d";
    prefs = {{"best", i}, {"ratio", f}, {"text", s}};
    const std::string text = RecordingFormat::PrefsLine(prefs) + "\nwait 1\n";
    RecordingFormat::Header header;
    ScenarioError err;
    ASSERT_TRUE(RecordingFormat::ReadHeader(text, header, err)) << err.reason;
    ASSERT_TRUE(header.prefs);
    ASSERT_EQ(header.prefs->size(), 3u);
    EXPECT_EQ((*header.prefs)[0].second.intValue, -7);
    EXPECT_EQ((*header.prefs)[1].second.type, engine::PrefValue::Type::Float);
    EXPECT_EQ((*header.prefs)[1].second.floatValue, 0.1f);
    EXPECT_EQ((*header.prefs)[2].second.stringValue, "a \"b\"\nc # d");
}

TEST(RecordingFormat, HeaderArgumentsFillInOnlyWhatTheCommandLineLeftUnsaid) {
    CliOptions given;
    given.seed = 9;
    given.seedGiven = true;
    // Setting services is enough to keep it, while the seed also has its seedGiven flag.
    given.services = "mine.json";
    RecordingFormat::Header header;
    // @DIR@ stands for the folder of the script path, so with "/some/dir/x.scn" the last value
    // becomes "/some/dir/r.json".
    header.args = {"--seed", "4", "--size", "300x600", "--services", "@DIR@/s.json", "--remote-config", "@DIR@/r.json"};
    std::string error;
    ASSERT_TRUE(RecordingFormat::Apply(header, "/some/dir/x.scn", given, error)) << error;
    EXPECT_EQ(given.seed, 9u);
    EXPECT_EQ(given.services, "mine.json");
    EXPECT_EQ(given.width, 300);
    EXPECT_EQ(given.height, 600);
    EXPECT_EQ(given.remoteConfig, "/some/dir/r.json");
    EXPECT_FALSE(given.startPrefs);

    CliOptions fresh;
    ASSERT_TRUE(RecordingFormat::Apply(header, "x.scn", fresh, error));
    EXPECT_EQ(fresh.seed, 4u);
    EXPECT_TRUE(fresh.seedGiven);
    // A script path without a folder makes @DIR@ a plain ".".
    EXPECT_EQ(fresh.services, "./s.json");

    // The seed of fresh is already given by now, yet a bad value in the header is still an error.
    header.args = {"--seed", "many"};
    EXPECT_FALSE(RecordingFormat::Apply(header, "x.scn", fresh, error));
    EXPECT_NE(error.find("--seed"), std::string::npos);
}

TEST(RecordingFormat, ArgumentsLineQuotesWhatNeedsItAndReadsBack) {
    CliOptions options;
    options.services = "/a folder/with \"quotes\".json";
    options.remoteConfig = "https://example.test/values?x=1";
    const std::string line = RecordingFormat::ArgsLine(12, 540, 960, options);
    // The kArgs prefix is cut off first, so that the split yields just the arguments.
    const auto words = RecordingFormat::SplitWords(line.substr(std::string(RecordingFormat::kArgs).size()));
    const std::vector<std::string> want = {"--seed",     "12", "--size", "540x960", "--services", options.services,
                                           "--remote-config", options.remoteConfig};
    EXPECT_EQ(words, want);
}

TEST(RecordingFormat, ARecordingMustEndWithItsEndLine) {
    struct Case {
        const char* text;
        bool ok;
        // A missing end line is reported at the last line present: 3 for the three-line text, 1
        // for the lone recording line.
        int line;
    };
    const Case cases[] = {
        {"# recording: blockpuzzle session\nframes 3\n# end of recording\n", true, 0},
        {"# recording: blockpuzzle session\nframes 3\n# end of recording\n\n  \n", true, 0},
        {"# recording: blockpuzzle session\nframes 3\ndown 1 2\n", false, 3},
        {"# recording: blockpuzzle session\n", false, 1},
        {"frames 3\n", true, 0},  // not a recording: no end line needed
        {"# prefs: [1]\nframes 3\n", false, 1},
        {"# prefs: {\"a\": {\"int\": 1.5}}\n", false, 1},
        {"# recording: blockpuzzle session\n# prefs: {\"a\": {\"float\": 2}}\n# end of recording\n", true, 0},
        {"frames 1\n# prefs: {oops\n", true, 0},  // after the first command it is just a comment
    };
    for (const auto& c : cases) {
        RecordingFormat::Header header;
        ScenarioError err;
        EXPECT_EQ(RecordingFormat::ReadHeader(c.text, header, err), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(err.line, c.line) << c.text;
        }
    }
}

}  // namespace
