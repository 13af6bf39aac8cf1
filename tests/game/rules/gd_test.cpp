#include "game/rules/gd.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "game/rules/fire_base_controller2.h"
#include "rules_test_support.h"

class GdScore : public rules_test::RemoteParamsTest {};

TEST_F(GdScore, PointsPerNumberOfLines) {
    const int expected[] = {0, 15, 40, 80, 120, 180, 500, 1000, 1000, 1000};
    for (int lines = 0; lines < 10; ++lines) EXPECT_EQ(game::Brava_GD::GetScore(lines), expected[lines]) << lines;
    EXPECT_EQ(game::Brava_GD::GetScore(20), 1000);
    EXPECT_EQ(game::Brava_GD::GetScore(-1), 0);

    game::FireBaseController2::score_line_7_value = 7777;
    game::FireBaseController2::score_line_1_value = int64_t{1} << 40;
    EXPECT_EQ(game::Brava_GD::GetScore(7), 7777);
    EXPECT_EQ(game::Brava_GD::GetScore(8), 1000);  // fixed, not a parameter
    EXPECT_EQ(game::Brava_GD::GetScore(1), INT32_MAX);  // kept inside int range
}

// Negative points are none: a hostile remote table takes nothing away.
TEST_F(GdScore, ANegativeRemoteValueGivesNoPoints) {
    for (const int64_t remote : {int64_t{-1}, int64_t{INT32_MIN}, int64_t{-1} << 40}) {
        game::FireBaseController2::score_line_1_value = remote;
        game::FireBaseController2::score_line_6_value = remote;
        EXPECT_EQ(game::Brava_GD::GetScore(1), 0) << remote;
        EXPECT_EQ(game::Brava_GD::GetScore(6), 0) << remote;
        EXPECT_EQ(game::Brava_GD::GetScore(2), 40) << remote;  // the others untouched
    }
}
