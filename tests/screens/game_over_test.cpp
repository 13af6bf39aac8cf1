/*
 * Checks the end of a game from the lost call to the next start: the timed sequence, the score
 * events and stored totals, the background and the rate button. The sequence holds the state at
 * Waiting through the grey-out, ad, panel switch and score count-up, and just then moves to
 * GameOver, where buttons are accepted. Autoplay reaches GameOver at once while the rest still
 * runs, so a new game has to cancel it. Scores are taken from the game model, and the running
 * total and number of games persist in the preferences between games.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/settings_general.h"
#include "platform/engine/time.h"
#include "screen_fixture.h"
#include "support/flow_state.h"

namespace {
using game::Brava_GameState;
using game::Brava_SettingsGeneral;
using State = Brava_GameState::State;
using screentest::ScreenTest;

class GameOver : public ScreenTest {
protected:
    void ScoreAndSettle(int points) {
        if (points > 0) Points(points);
        // Gives the header's count-up time to finish and store the best before the game is ended.
        Seconds(2);
    }
};

// The rows fit a fifteenth of the score, rounded down and raised to at least 6, with 10 and 15
// lowered by one: 150 / 15 = 10 gives 9, 225 / 15 = 15 gives 14, while 240 / 15 = 16 stays.
TEST(GameOverCountStep, AtLeastSixAndNeverTenOrFifteen) {
    struct Case {
        int score, step;
    } cases[] = {{0, 6}, {40, 6}, {150, 9}, {225, 14}, {300, 20}, {149, 9}, {240, 16}};
    for (const Case& c : cases) EXPECT_EQ(screens::Brava_LostUICtr::CountStep(c.score), c.step) << c.score;
}

// An interval of 0 means never, and has to be handled before any remainder is taken, since
// dividing by zero is undefined.
TEST(GameOverRate, DueEveryNthGameAndNeverForZero) {
    struct Case {
        int games, every;
        bool due;
    } cases[] = {{3, 3, true}, {6, 3, true}, {4, 3, false}, {3, 0, false}, {20, 20, true}, {1, 1, true}};
    for (const Case& c : cases) EXPECT_EQ(screens::Brava_LostUICtr::RateDue(c.games, c.every), c.due) << c.games;
}

TEST_F(GameOver, SequenceRunsInOrderAndOnlyThenAcceptsTryAgain) {
    Build(5);
    ScoreAndSettle(40);
    // Set to 1 beforehand so that the change to 0 shows; the default of -1 below tells a stored 0
    // from a missing key.
    engine::PlayerPrefs::SetInt("continue", 1);
    rt().audio().TakePlayed();
    const int start = frame();
    lost->GameOver(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("continue", -1), 0);
    EXPECT_EQ(Brava_GameState::state, State::Waiting);
    EXPECT_TRUE(lost->popup->activeSelf());
    EXPECT_FLOAT_EQ(lost->group->alpha, 0);

    int switchedFrame = -1, settledFrame = -1;
    std::vector<std::string> tries;
    // Both frames stay -1 until their moment is seen. The buttons are tried at 0.5 s, within the
    // grey-out, and at about 3.3 s, after the ad; an accepted press would bring up a state other
    // than Waiting or GameOver and fail the check in the loop.
    for (int i = 0; i < 60 * 5 && settledFrame < 0; ++i) {
        // Try again and the back key are refused while the sequence runs.
        if (i == 30 || i == 200) {
            lost->TryAgainButton();
            rt().BackKey();
        }
        Frames(1);
        if (switchedFrame < 0 && !header->group->gameObject()->activeSelf()) switchedFrame = frame();
        if (Brava_GameState::state == State::GameOver) settledFrame = frame();
        EXPECT_TRUE(Brava_GameState::state == State::Waiting || Brava_GameState::state == State::GameOver);
    }
    ASSERT_EQ(ads, (std::vector<std::string>{"GameOver:2147483647"}));
    // 0.3 s, then the 2.2 s grey-out, then the ad; the panel switch; the count-up.
    EXPECT_NEAR((adFrame - start) / 60.0, 2.5, 0.05);
    // Frame numbers prove the order: the header is hidden strictly after the ad, and the state
    // settles strictly after that.
    ASSERT_GT(switchedFrame, adFrame);
    ASSERT_GT(settledFrame, switchedFrame);
    EXPECT_EQ(lost->scoreText->text, "40");
    EXPECT_FLOAT_EQ(header->group->alpha, 1);
    EXPECT_FLOAT_EQ(lost->group->alpha, 1);
    auto played = rt().audio().TakePlayed();
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[0], "SoundLose");
    EXPECT_EQ(played[1], "SoundScore");

    auto scores = Events("post_score");
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[0].params[0].name, "score");
    EXPECT_EQ(scores[0].params[0].intValue, 40);
    EXPECT_EQ(scores[1].params[0].name, "score_avg");
    EXPECT_EQ(scores[1].params[0].intValue, 40);  // the first game's average is its score
    EXPECT_EQ(engine::PlayerPrefs::GetInt("POST_SCORE_NUMBER_KEY"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("SCORE_TOTAL_KEY"), "40");
    EXPECT_EQ(Brava_SettingsGeneral::GetBest(), 40);

    // Try again: covered screen, then a new game.
    const int gamesBefore = Brava_SettingsGeneral::GetTimePlay();
    lost->TryAgainButton();
    // The second press comes while the restart is already under way and must be ignored. If it
    // weren't, the game count would rise by two.
    lost->TryAgainButton();
    Seconds(1);
    EXPECT_EQ(Brava_GameState::state, State::Ingame);
    EXPECT_EQ(Brava_SettingsGeneral::GetTimePlay(), gamesBefore + 1);
    EXPECT_FALSE(lost->popup->activeSelf());
    EXPECT_EQ(lost->scoreText->text, "0");
    EXPECT_TRUE(header->group->gameObject()->activeSelf());
    EXPECT_EQ(header->scoreInt, 0);
}

TEST_F(GameOver, AutoplayGoesStraightToGameOverAndAZeroScoreEndsAtOnce) {
    Build(5);
    // Under autoplay there is no Waiting phase, so the state can be checked right after the call,
    // before a single frame has run.
    lost->isAuto = true;
    rt().audio().TakeEvents();
    lost->GameOver(false);
    EXPECT_EQ(Brava_GameState::state, State::GameOver);
    Seconds(1.5);
    EXPECT_EQ(lost->scoreText->text, "0");
    auto events = rt().audio().TakeEvents();
    ASSERT_EQ(events.size(), 2u);  // no lose sound without grey; score sound on and off
    EXPECT_EQ(events[0].clip, "SoundScore");
    EXPECT_EQ(events[1].kind, headless::HeadlessAudio::Event::Stopped);
    EXPECT_EQ(Events("post_score")[0].params[0].intValue, 0);
}

TEST_F(GameOver, AnImmediateTryAgainUnderAutoplayEndsTheLostGamesSequence) {
    Build(5);
    lost->isAuto = true;
    ContinuedScore(90);
    lost->GameOver(true);
    ASSERT_EQ(Brava_GameState::state, State::GameOver);
    lost->TryAgainButton();
    // Five seconds go well past the 2.5 s at which the lost game's ad would have appeared, so an
    // empty list shows that the old sequence was really stopped and not just late.
    Seconds(5);
    EXPECT_EQ(Brava_GameState::state, State::Ingame);
    EXPECT_TRUE(ads.empty());  // no game-over ad over the new game
    EXPECT_FALSE(lost->popup->activeSelf());
    EXPECT_TRUE(header->group->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(header->group->alpha, 1);
    EXPECT_EQ(rt().audio().playingCount(), 0u);
}

TEST_F(GameOver, AverageAcrossGamesAndAFinalScoreAboveTheBestIsStored) {
    Build(5);
    engine::PlayerPrefs::SetInt("POST_SCORE_NUMBER_KEY", 3);
    // The total is kept as text because it can outgrow a 32-bit int. With three games stored, this
    // is the fourth: 5000000250 / 4 rounds down to 1250000062.
    engine::PlayerPrefs::SetString("SCORE_TOTAL_KEY", "5000000000");
    Brava_SettingsGeneral::SetBest(100);
    gameHub->StartModel();
    header->Reset();
    ContinuedScore(250);  // no count-up ran: the header best is still 100
    lost->GameOver(false);
    auto scores = Events("post_score");
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_EQ(scores[1].params[0].intValue, (5000000000LL + 250) / 4);
    EXPECT_EQ(engine::PlayerPrefs::GetString("SCORE_TOTAL_KEY"), "5000000250");
    EXPECT_EQ(Brava_SettingsGeneral::GetBest(), 250);
    EXPECT_EQ(lost->bestText->text, "250");
}

TEST_F(GameOver, TheFinalScoreAndBestAreTheModels) {
    Build(5);
    grid->model.SetScore(70);  // the header's count is not asked
    lost->GameOver(false);
    EXPECT_EQ(Events("post_score")[0].params[0].intValue, 70);
    EXPECT_EQ(Brava_SettingsGeneral::GetBest(), 70);
    EXPECT_EQ(grid->model.Best(), 70);
    EXPECT_EQ(lost->bestText->text, "70");
}

TEST_F(GameOver, DamagedTotalRestartsTheAverage) {
    Build(5);
    // A total with stray characters counts as 0 and not as its leading digits; otherwise the
    // result would be 12 + 30 = 42.
    engine::PlayerPrefs::SetString("SCORE_TOTAL_KEY", "12abc");
    ContinuedScore(30);
    lost->GameOver(false);
    EXPECT_EQ(engine::PlayerPrefs::GetString("SCORE_TOTAL_KEY"), "30");
}

TEST_F(GameOver, FirstTwoGamesShowTheFirstBackground) {
    for (int games : {0, 1, 2}) {
        Build(games, false);
        engine::PlayerPrefs::SetInt("timeplay", games);
        // The background is drawn at random, so one call could land on bg0 by luck; ten calls for
        // each of the counts 0, 1 and 2 make that unlikely. Clearing the sprite first shows that
        // each call sets it anew.
        for (int i = 0; i < 10; ++i) {
            lost->pannel->sprite.clear();
            lost->GameOver(false);
            EXPECT_EQ(lost->pannel->sprite, "bg0") << games;
        }
        DestroyScene();
    }
    Build(5, false);
    std::set<std::string> seen;
    // Sixty draws make it practically certain that a second background turns up, without relying
    // on which one.
    for (int i = 0; i < 60; ++i) {
        lost->GameOver(false);
        seen.insert(lost->pannel->sprite);
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(GameOver, RateButtonOnlyWhenTheGameIsOver) {
    Build(5);
    // The game is still running here, so the click has to be dropped before the event is posted,
    // not just before the panel is opened.
    lost->RateClick();
    EXPECT_TRUE(Events("rate_click").empty());
    EXPECT_FALSE(rate->shown());
    testsupport::EnterState(State::GameOver);
    lost->RateClick();
    EXPECT_EQ(Events("rate_click").size(), 1u);
    EXPECT_TRUE(rate->shown());
}

}  // namespace
