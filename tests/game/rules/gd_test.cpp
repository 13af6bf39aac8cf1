/*
 * Checks the line score of one drop: one to seven lines take their value from the rules, none or a
 * negative count gives 0, and eight or more give a fixed 1000.
 */
#include "game/rules/gd.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "game/rules/rules_config.h"

TEST(GdScore, PointsPerNumberOfLines) {
    game::RulesConfig rules;
    const int expected[] = {0, 15, 40, 80, 120, 180, 500, 1000, 1000, 1000};
    for (int lines = 0; lines < 10; ++lines) EXPECT_EQ(game::Brava_GD::GetScore(lines, rules), expected[lines]) << lines;
    EXPECT_EQ(game::Brava_GD::GetScore(20, rules), 1000);
    EXPECT_EQ(game::Brava_GD::GetScore(-1, rules), 0);

    // The index is the number of lines minus one, so entry 6 is the value of seven lines.
    rules.scoreLine[6] = 7777;
    rules.scoreLine[0] = int64_t{1} << 40;
    EXPECT_EQ(game::Brava_GD::GetScore(7, rules), 7777);
    EXPECT_EQ(game::Brava_GD::GetScore(8, rules), 1000);  // fixed, not a parameter
    EXPECT_EQ(game::Brava_GD::GetScore(1, rules), INT32_MAX);  // kept inside int range
}

// Negative points are none: a hostile remote table takes nothing away.
TEST(GdScore, ANegativeRemoteValueGivesNoPoints) {
    // From just below zero down to a value too low for an int.
    for (const int64_t remote : {int64_t{-1}, int64_t{INT32_MIN}, int64_t{-1} << 40}) {
        game::RulesConfig rules;
        rules.scoreLine[0] = remote;
        rules.scoreLine[5] = remote;
        EXPECT_EQ(game::Brava_GD::GetScore(1, rules), 0) << remote;
        EXPECT_EQ(game::Brava_GD::GetScore(6, rules), 0) << remote;
        EXPECT_EQ(game::Brava_GD::GetScore(2, rules), 40) << remote;  // the others untouched
    }
}
