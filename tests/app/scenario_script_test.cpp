/*
 * Feeds scenario texts to ParseScenario and checks the outcome: either the whole list of commands,
 * or no list and an error with a line number and a reason. One bad line refuses the whole script,
 * even after good ones. Line numbers count from 1 and include blank and comment lines, so they
 * match the text as written. The last test also bounds the game time a script may ask for, and
 * holds ScenarioScript::Parse to the same verdicts and lines as ParseScenario.
 */
#include "app/scenario_script.h"

#include <gtest/gtest.h>

using app::ParseScenario;
using app::ScenarioCommand;
using app::ScenarioError;

TEST(ScenarioScript, ParsesEveryCommandAndSkipsComments) {
    const std::string text =
        "# a comment\n"
        "wait 2.5\nframes 3\n  down 1 2 # trailing\nmove 3.5 4\nup\n"
        "drag 1 4 5\ntap pause\nback\nbackground\nforeground\nrestart\n"
        "board 0110 1001\ntray 2 L1 1\ntray 0 -\ndump\nad close\nexpect state == Ingame\nexpect panels !empty\nquit\n";
    ScenarioError err;
    auto cmds = ParseScenario(text, err);
    ASSERT_TRUE(cmds.has_value()) << err.line << ": " << err.reason;
    ASSERT_EQ(cmds->size(), 19u);
    EXPECT_EQ((*cmds)[0].kind, ScenarioCommand::Kind::Wait);
    EXPECT_DOUBLE_EQ((*cmds)[0].seconds, 2.5);
    EXPECT_EQ((*cmds)[0].line, 2);
    EXPECT_EQ((*cmds)[2].kind, ScenarioCommand::Kind::Down);
    EXPECT_FLOAT_EQ((*cmds)[2].y, 2);
    // The arguments of "drag 1 4 5" are the slot, the row and the column.
    EXPECT_EQ((*cmds)[5].row, 4);
    EXPECT_EQ((*cmds)[6].name, "pause");
    EXPECT_EQ((*cmds)[11].rows, (std::vector<std::string>{"0110", "1001"}));
    EXPECT_EQ((*cmds)[12].name, "L1");
    EXPECT_EQ((*cmds)[12].turns, 1);
    EXPECT_EQ((*cmds)[13].kind, ScenarioCommand::Kind::TrayEmpty);
    // For an expect, value holds the right-hand side of the comparison.
    EXPECT_EQ((*cmds)[16].value, "Ingame");
    EXPECT_EQ((*cmds)[18].kind, ScenarioCommand::Kind::Quit);
}

TEST(ScenarioScript, RejectsBadLinesWithTheirNumber) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"wait\n", 1},        {"dump\nwait x\n", 2},   {"frames -1\n", 1},      {"fly 1\n", 1},
        {"drag 3 1 1\n", 1},  {"drag 1 1\n", 1},       {"board 012\n", 1},      {"board 01 1\n", 1},
        {"tray 1 L3\n", 1},   {"tray 4 -\n", 1},       {"up now\n", 1},         {"\n\n# x\ntap\n", 4},
        {"expect a ~ 1\n", 1}, {"expect a ==\n", 1},   {"ad open\n", 1},        {"wait nan\n", 1},       {"tap start\n", 1},
        {"dump\ntray 0 Q9 0\n", 2}, {"tray 1 i2 1\n", 1},
    };
    for (const Case& c : cases) {
        ScenarioError err;
        EXPECT_FALSE(ParseScenario(c.text, err).has_value()) << c.text;
        EXPECT_EQ(err.line, c.line) << c.text;
        EXPECT_FALSE(err.reason.empty());
    }
    ScenarioError err;
    ASSERT_FALSE(ParseScenario("tray 2 Zz9 1\n", err).has_value());
    EXPECT_EQ(err.reason, "tray: no shape is called 'Zz9'");
    // A known shape passes whatever the length of its name. The parser is given the error left by
    // the call before, which does not affect the result.
    EXPECT_TRUE(ParseScenario("tray 2 New10 1\ntray 0 O0 0\n", err).has_value());
}

TEST(ScenarioScript, DumpTakesFieldPaths) {
    ScenarioError err;
    auto cmds = ParseScenario("dump\ndump cells tray.0.alpha\n", err);
    ASSERT_TRUE(cmds.has_value()) << err.line << ": " << err.reason;
    ASSERT_EQ(cmds->size(), 2u);
    EXPECT_TRUE((*cmds)[0].fields.empty());
    EXPECT_EQ((*cmds)[1].kind, ScenarioCommand::Kind::Dump);
    EXPECT_EQ((*cmds)[1].fields, (std::vector<std::string>{"cells", "tray.0.alpha"}));
    // An empty part is refused wherever it stands in the path: at the start, at the end or between
    // two dots.
    for (const char* bad : {"dump .cells\n", "dump cells.\n", "dump tray..alpha\n"}) {
        EXPECT_FALSE(ParseScenario(bad, err).has_value()) << bad;
        EXPECT_EQ(err.line, 1) << bad;
    }
}

TEST(ScenarioScript, SdkCommandsTakeTheirArguments) {
    using K = ScenarioCommand::Kind;
    // The first argument lands in name and the second in value, and whatever a command lacks stays
    // empty. For "ad" and "login" the extra word selects the kind instead, so name is empty there
    // too.
    struct Case {
        const char* line;
        K kind;
        const char* name;
        const char* value;
    };
    const Case good[] = {
        {"rewarded extra_life", K::Rewarded, "extra_life", ""},
        {"ad close", K::AdClose, "", ""},
        {"ad click", K::AdClick, "", ""},
        {"login", K::Login, "", ""},
        {"login cancel", K::LoginCancel, "", ""},
        {"logout", K::Logout, "", ""},
        {"dev noads on", K::Dev, "noads", "on"},
        {"dev native off", K::Dev, "native", "off"},
        {"dev banner hide", K::Dev, "banner", "hide"},
        {"dev clear_ads", K::Dev, "clear_ads", ""},
        {"dev fill_test_ids", K::Dev, "fill_test_ids", ""},
        {"dev inspector", K::Dev, "inspector", ""},
        {"dev not_show_banner", K::Dev, "not_show_banner", ""},
    };
    for (const Case& c : good) {
        ScenarioError err;
        auto cmds = ParseScenario(std::string(c.line) + "\n", err);
        ASSERT_TRUE(cmds.has_value()) << c.line << ": " << err.reason;
        ASSERT_EQ(cmds->size(), 1u) << c.line;
        EXPECT_EQ((*cmds)[0].kind, c.kind) << c.line;
        EXPECT_EQ((*cmds)[0].name, c.name) << c.line;
        EXPECT_EQ((*cmds)[0].value, c.value) << c.line;
    }
    // Each dev operation has its own set of words: "on" suits noads and native but not banner, and
    // inspector takes none.
    const char* bad[] = {"rewarded",          "rewarded a b",        "ad",           "ad click now",
                         "login now",         "login cancel twice",  "logout me",    "dev",
                         "dev fly",           "dev noads",           "dev noads yes", "dev inspector on",
                         "dev native on off", "dev banner on", "dev force_disable_test_ads on"};
    for (const char* line : bad) {
        ScenarioError err;
        EXPECT_FALSE(ParseScenario(std::string("wait 1\n") + line + "\n", err).has_value()) << line;
        EXPECT_EQ(err.line, 2) << line;
        EXPECT_FALSE(err.reason.empty()) << line;
    }
    ScenarioError err;
    ASSERT_FALSE(ParseScenario("dev fly\n", err).has_value());
    EXPECT_NE(err.reason.find("inspector"), std::string::npos) << "the message lists the operations: " << err.reason;
}

// 24 hours of frames: a script that fits runs; one frame more is refused at
// the line that passes the bound, each command counted at its longest.
TEST(ScenarioScript, GameTimeIsBoundedAtTheLineThatPassesIt) {
    std::string hundredRestarts;
    for (int i = 0; i < 100; ++i) hundredRestarts += "restart\n";
    const struct {
        std::string text;
        int badLine;  // 0: accepted
    } cases[] = {
        {"wait 86399.98\n", 0},  // 5 183 999 frames, one more for the last fraction
        {"wait 86400\n", 1},
        {"frames 5184000\n", 0},
        {"frames 5184000\nup\n", 2},
        {"frames 5184000\ndump\nexpect score == 0\nbackground\nboard 01\n", 0},  // these run no frame
        {"frames 5183397\ndrag 0 1 1\n", 0},
        {"frames 5183398\ndrag 0 1 1\n", 2},
        {"frames 5183397\nkey 1\n", 0},
        {"frames 5183398\nkey 1\n", 2},
        {"frames 5183998\ntap pause\n", 0},
        {"frames 5183999\ntap pause\n", 2},
        {"wait 1e18\n", 1},
        {"wait 1e300\n", 1},
        {"frames 2147483647\n", 1},
        {hundredRestarts, 0},
        {hundredRestarts + "dump\nrestart\n", 102},
    };
    for (const auto& c : cases) {
        // A fresh error for each case, so that a line number left by an earlier one cannot satisfy
        // the check.
        ScenarioError err;
        const bool parsed = ParseScenario(c.text, err).has_value();
        // The text is cut to 40 characters because the restart scripts run to hundreds.
        EXPECT_EQ(parsed, c.badLine == 0) << c.text.substr(0, 40) << ": " << err.reason;
        if (!parsed) {
            EXPECT_EQ(err.line, c.badLine) << c.text.substr(0, 40);
        }
        // The kept script checks the same lines the same way.
        ScenarioError kept;
        EXPECT_EQ(app::ScenarioScript::Parse(c.text, kept).has_value(), parsed) << c.text.substr(0, 40);
        // Compared for accepted scripts too, where both errors must still hold the same untouched
        // line.
        EXPECT_EQ(kept.line, err.line);
    }
}
