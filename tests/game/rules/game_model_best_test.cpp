#include <gtest/gtest.h>

#include "game/rules/game_model.h"

namespace {

using game::GameModel;

// The best as the header's count-up and the end of a game move it.
TEST(GameModelBest, ACountUpAboveTheBestRaisesItAndTurnsOverBestOn) {
    struct Case {
        int best, shown;
        bool rises;
        int bestAfter;
    } cases[] = {
        {50, 60, true, 60},   // the count-up passed the best
        {50, 50, false, 50},  // reaching it is not passing it
        {50, 40, false, 50},  // a lower display changes nothing
        {0, 1, true, 1},      // a first point after the tutorial's best of 0
    };
    for (const Case& c : cases) {
        GameModel model;
        model.SetBest(c.best);
        EXPECT_FALSE(model.IsOverBest());
        EXPECT_EQ(model.ReachBest(c.shown), c.rises) << c.best << " " << c.shown;
        EXPECT_EQ(model.Best(), c.bestAfter) << c.best << " " << c.shown;
        EXPECT_EQ(model.IsOverBest(), c.rises) << c.best << " " << c.shown;
    }
}

TEST(GameModelBest, OverBestLastsUntilTheNextGame) {
    GameModel model;
    model.SetBest(10);
    ASSERT_TRUE(model.ReachBest(20));
    EXPECT_FALSE(model.ReachBest(15));  // a later, lower display does not undo it
    EXPECT_TRUE(model.IsOverBest());
    model.StartGame();
    EXPECT_FALSE(model.IsOverBest());
    EXPECT_EQ(model.Best(), 20);  // the best outlives the game
}

TEST(GameModelBest, TheToldRuleIgnoresTheScoreUntilTheCountUpEnds) {
    GameModel model;
    model.SetBest(10);
    model.SetScore(30);
    EXPECT_FALSE(model.IsOverBest());
    model.SetOverBestRule(GameModel::OverBestRule::ScorePassesBest);
    EXPECT_TRUE(model.IsOverBest());
}

TEST(GameModelBest, SettlingTakesTheLargerOfBestAndScore) {
    struct Case {
        int best, score, settled;
    } cases[] = {{100, 250, 250}, {300, 250, 300}, {0, 0, 0}, {40, 40, 40}};
    for (const Case& c : cases) {
        GameModel model;
        model.SetBest(c.best);
        model.SetScore(c.score);
        EXPECT_EQ(model.SettleBest(), c.settled) << c.best << " " << c.score;
        EXPECT_EQ(model.Best(), c.settled);
        EXPECT_FALSE(model.IsOverBest());  // the deal is over; the flag stays as the count-up left it
    }
}

}  // namespace
