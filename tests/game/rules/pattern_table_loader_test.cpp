/*
 * Runs the pattern text parser on the shipped file and on copies with one damaged spot. A good
 * text gives a table and no error; a bad one gives no table and a single-line error that starts
 * with the source name. Most cases parse text in memory, and only the loading tests go through a
 * file path.
 */
#include "game/rules/pattern_table_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "rules_test_support.h"
#include "support/temp_dir.h"

using game::PatternTableLoader;

namespace {

// If the file cannot be read the text comes back empty, and the searches in Replace then report
// it.
std::string ShippedText() {
    std::ifstream in(std::string(BP_SOURCE_DIR) + "/data/patterns.txt");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Changes the first match only. A missing match is a test failure, because the untouched text
// would still be valid and the case would test nothing.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // std::string::replace throws when the position is npos, so the expectation above is not
    // enough.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(PatternTableLoader, ShippedFileLoads) {
    const auto load = PatternTableLoader::LoadFile(std::string(BP_SOURCE_DIR) + "/data/patterns.txt");
    ASSERT_TRUE(load.table.has_value()) << load.error;
    EXPECT_TRUE(load.error.empty());
    EXPECT_EQ(load.table->listPattemsInfor.size(), 26u);
    EXPECT_GE(load.table->levelData.size(), 1u);
    // The file lists weights per shape, one for each band; the table holds them per band, one for
    // each shape.
    for (const auto& band : load.table->levelData) EXPECT_EQ(band.weight.size(), 26u);
}

TEST(PatternTableLoader, PictureRowsReadTopFirst) {
    // L0 is drawn as "X...." over "XX...": the lower picture line is pattern row 0.
    const auto shipped = PatternTableLoader::Parse(ShippedText(), "shipped");
    ASSERT_TRUE(shipped.table.has_value()) << shipped.error;
    // The lower line "XX..." gives (0, 0) and (0, 1), and the "X...." above it gives (1, 0).
    EXPECT_EQ(shipped.table->CellsOf(game::Types::L0), (game::PieceCells{{0, 0}, {0, 1}, {1, 0}}));
}

TEST(PatternTableLoader, BrokenFilesAreRefusedWithTheirProblem) {
    // Each case edits its own copy of this text. The search for "shape W " includes the trailing
    // space so that it cannot match a longer name starting with W.
    const std::string good = ShippedText();
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"unknown shape", Replace(good, "shape W ", "shape Wx "), "unknown shape name \"Wx\""},
        {"bad mark", Replace(good, "XXX..\nXXX..", "XXX..\nXX#.."), "a picture line is 5 marks"},
        {"short picture line", Replace(good, "XXX..\nXXX..", "XXX..\nXXX."), "a picture line is 5 marks"},
        {"weights count", Replace(good, "shape O1 6 6 6 5 5 5 5", "shape O1 6 6 6"), "has 3 weights for 7 bands"},
        {"weight text", Replace(good, "shape O1 6 6 6 5 5 5 5", "shape O1 6 6 six 5 5 5 5"),
         "weight \"six\" is not an integer"},
        {"band score", Replace(good, "band Level_2 300", "band Level_2 3o0"), "is not an integer"},
        {"band level", Replace(good, "band Level_2 300", "band Level_10 300"), "unknown level name"},
        {"band late", good + "band Level_8 99999\n", "bands must come before the first shape"},
        {"stray line", Replace(good, "band Level_2 300", "bnad Level_2 300"), "expected a band or shape line"},
        {"truncated", good.substr(0, good.rfind("shape New10")) + "shape New10 0 0 1 2 2 3 3\n.....\n",
         "needs 5 picture lines"},
        {"no one-block shape", Replace(good, "shape O0 4 3 3 2 2 2 2", "shape O0 4 3 3 0 2 2 2"),
         "band Level_4 gives no one-block shape a positive weight"},
        {"missing shape", "band Level_1 10\n", "shape O0 is missing"},
        {"empty", "", "shape O0 is missing"},
    };
    for (const auto& c : cases) {
        const auto load = PatternTableLoader::Parse(c.text, "patterns.txt");
        EXPECT_FALSE(load.table.has_value()) << c.name;
        EXPECT_NE(load.error.find(c.message), std::string::npos) << c.name << ": " << load.error;
        // A result of 0 from rfind with start 0 means the error begins with the source name.
        EXPECT_EQ(load.error.rfind("patterns.txt", 0), 0u) << c.name << ": " << load.error;
        EXPECT_EQ(load.error.find('\n'), std::string::npos) << c.name;
    }
    // A problem tied to one line must also carry the word "line" after the source name.
    const auto lineNumber = PatternTableLoader::Parse(Replace(good, "shape W ", "shape Wx "), "p");
    EXPECT_NE(lineNumber.error.find("p line "), std::string::npos) << lineNumber.error;
}

TEST(PatternTableLoader, MissingFileIsRefused) {
    testsupport::TempDir dir;
    // Nothing is written to the temporary directory, so this path does not exist.
    const auto load = PatternTableLoader::LoadFile(dir.File("none.txt"));
    EXPECT_FALSE(load.table.has_value());
    EXPECT_NE(load.error.find("cannot be opened"), std::string::npos) << load.error;
}
