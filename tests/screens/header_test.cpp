/*
 * Checks the score header and the floating praise over the board. Added points raise the stored
 * score at once, while the text climbs to it in timed steps and the best is saved when the climb
 * ends. A placement during a climb ends it early and starts a new one from the previous total. The
 * praise tests show texts and images for a number of cleared lines and confirm that the pooled
 * objects return. Most checks depend on simulated time, so the waits between them follow the
 * delays of the animations.
 */
#include <gtest/gtest.h>

#include "game/settings_general.h"
#include "screen_fixture.h"
#include "support/flow_state.h"

namespace {
using screentest::ScreenTest;
using game::Brava_SettingsGeneral;

class Header : public ScreenTest {};

// The step is the gain divided by 12, rounded down: 137 - 100 = 37 gives 3. Gains below 12 would
// give 0 and the count would never arrive, hence the minimum of 1.
TEST(HeaderCountStep, TwelfthOfTheGainAtLeastOne) {
    struct Case {
        int from, to, step;
    } cases[] = {{0, 120, 10}, {0, 5, 1}, {60, 84, 2}, {0, 11, 1}, {100, 137, 3}};
    for (const Case& c : cases) EXPECT_EQ(screens::Brava_InGameUICtr::CountStep(c.from, c.to), c.step) << c.to;
}

TEST_F(Header, ZeroAndNegativePointsChangeNothing) {
    Build();
    for (int v : {0, -5}) {
        header->UpScoreTxt(v);
        EXPECT_EQ(header->scoreInt, 0);
        EXPECT_FALSE(header->scoreRuning);
        EXPECT_EQ(header->scoreTxt->text, "0");
    }
}

TEST_F(Header, CountsUpInStepsAndStoresANewBestAtTheEnd) {
    // Stored before Build, because the header takes its best from the settings while it is set up.
    Brava_SettingsGeneral::SetBest(50);
    Build();
    EXPECT_EQ(header->bestTxt->text, "50");
    header->UpScoreTxt(120);
    EXPECT_EQ(header->scoreInt, 120);
    // The climb waits 0.2 s and then takes a step about every 0.08 s; the extra 0.01 s keeps the
    // check off the edge of a step. The step is 120 / 12 = 10, so the text shows 10 now and 50
    // after four more.
    Seconds(0.2 + 0.09);
    EXPECT_EQ(header->scoreTxt->text, "10");
    Seconds(0.08 * 4);
    EXPECT_EQ(header->scoreTxt->text, "50");
    // At 50 the text merely equals the old best. The next step, to 60, is the first to push the
    // shown best upwards.
    EXPECT_EQ(Brava_SettingsGeneral::GetBest(), 50);  // stored only at the end
    EXPECT_FALSE(grid->model.IsOverBest());            // the deal learns it at the same moment
    Seconds(0.08);
    EXPECT_EQ(header->bestTxt->text, "60");  // the best climbs with the score
    Seconds(1.5);
    EXPECT_EQ(header->scoreTxt->text, "120");
    EXPECT_EQ(Brava_SettingsGeneral::GetBest(), 120);
    EXPECT_TRUE(header->isOverBest);
    EXPECT_EQ(header->lastBest, 120);
    EXPECT_TRUE(grid->model.IsOverBest());
    EXPECT_EQ(grid->model.Best(), 120);
    EXPECT_FALSE(header->scoreRuning);
}

TEST_F(Header, ASecondPlacementCutsTheFirstCountUpShort) {
    Build();
    header->UpScoreTxt(60);
    Seconds(0.3);
    header->UpScoreTxt(24);
    // The text jumps to the full 84 first, then falls back when the new climb begins at 60. Its
    // step is 24 / 12 = 2, which gives the 62 checked below.
    EXPECT_EQ(header->scoreTxt->text, "84");
    EXPECT_EQ(Brava_SettingsGeneral::GetBest(), 0);  // the cut count-up stored nothing
    Seconds(0.2 + 0.09);
    EXPECT_EQ(header->scoreTxt->text, "62");  // the new count-up runs from 60
    Seconds(2);
    EXPECT_EQ(header->scoreTxt->text, "84");
    EXPECT_EQ(Brava_SettingsGeneral::GetBest(), 84);
}

TEST_F(Header, NewBestEffectOnlyInAFreshNormalGameOnce) {
    struct Case {
        bool resetScore;
        game::Brava_GameState::TypePlay type;
        bool shown;
    } cases[] = {
        {true, game::Brava_GameState::TypePlay::Normal, true},
        {false, game::Brava_GameState::TypePlay::Normal, false},
        {true, game::Brava_GameState::TypePlay::Tutorial, false},
    };
    for (const Case& c : cases) {
        // Each pass ends with a higher best in the settings, so it is set back to 10; otherwise 20
        // points would not beat it in the next pass.
        Brava_SettingsGeneral::SetBest(10);
        Build();
        testsupport::EnterTypePlay(c.type);
        header->resetScore = c.resetScore;
        rt().audio().TakePlayed();
        header->UpScoreTxt(20);
        // With a step of 1 the climb has barely begun at this point, far below 10. The effect
        // therefore goes by the score being climbed to and not by the number on screen.
        Seconds(0.35);
        EXPECT_EQ(newBest->activeSelf(), c.shown) << c.resetScore;
        auto played = rt().audio().TakePlayed();
        EXPECT_EQ(std::count(played.begin(), played.end(), "SoundOverBest"), c.shown ? 1 : 0);
        Seconds(2.5);  // effect over and count-up ended
        EXPECT_FALSE(newBest->activeSelf());
        header->UpScoreTxt(20);  // already over the best: no second effect
        Seconds(0.35);
        EXPECT_FALSE(newBest->activeSelf());
        DestroyScene();
    }
}

TEST_F(Header, ResumedScoreIsShownAtOnceAndResetBestStoresZero) {
    Brava_SettingsGeneral::SetBest(300);
    Build();
    // A resumed score skips the climb, so the text can be checked without letting any time pass.
    header->SetScoreContinue(77);
    EXPECT_EQ(header->scoreTxt->text, "77");
    EXPECT_EQ(header->scoreInt, 77);
    header->ResetScore();
    header->ResetBest();
    EXPECT_EQ(header->scoreTxt->text, "0");
    EXPECT_EQ(header->bestTxt->text, "0");
    EXPECT_EQ(Brava_SettingsGeneral::GetBest(), 0);
}

class FloatingScores : public ScreenTest {};

// Praise starts at three lines. Exactly ten has its own image and sound, while eleven goes back to
// the perfect one. The number depends on a score above zero and on normal play; the tutorial drops
// it but keeps the praise.
TEST_F(FloatingScores, PraiseImageAndSoundByLinesAndNoNumberInTheTutorial) {
    struct Case {
        int line, score;
        game::Brava_GameState::TypePlay type;
        bool number;
        const char* image;
        const char* sound;
    } cases[] = {
        {1, 15, game::Brava_GameState::TypePlay::Normal, true, nullptr, nullptr},
        {3, 80, game::Brava_GameState::TypePlay::Normal, true, "praise_good", "SoundGood"},
        {4, 120, game::Brava_GameState::TypePlay::Normal, true, "praise_exellent", "SoundGood"},
        {7, 500, game::Brava_GameState::TypePlay::Normal, true, "praise_perfect", "SoundGood"},
        {10, 1000, game::Brava_GameState::TypePlay::Normal, true, "praise_high_score", "SoundOverBest"},
        {11, 1000, game::Brava_GameState::TypePlay::Normal, true, "praise_perfect", "SoundGood"},
        {3, 80, game::Brava_GameState::TypePlay::Tutorial, false, "praise_good", "SoundGood"},
        {2, 0, game::Brava_GameState::TypePlay::Normal, false, nullptr, nullptr},
    };
    Build();
    for (const Case& c : cases) {
        testsupport::EnterTypePlay(c.type);
        rt().audio().TakePlayed();
        const size_t idleNumbers = scoreCtr->listText.size();
        scoreCtr->ShowText({3, 4, 0}, c.score, c.line);
        Seconds(scoreCtr->delay + 0.05);
        // listText holds the idle numbers, so one on display leaves the list a single entry
        // shorter. The comparison must be true just for rows that show a number.
        EXPECT_EQ(scoreCtr->listText.size() + 1 == idleNumbers, c.number) << c.line;
        Seconds(scoreCtr->delay + 0.05);
        auto played = rt().audio().TakePlayed();
        if (c.image) {
            bool found = false;
            scoreCtr->gameObject()->ForEachDescendant([&](engine::GameObject& o) {
                // Pooled images stay below the same parent, so a matching sprite is not enough:
                // the object has to be active as well.
                if (auto* sr = o.GetComponent<engine::SpriteRenderer>(); sr && o.activeSelf() && sr->sprite == c.image)
                    found = true;
            });
            EXPECT_TRUE(found) << c.line;
            ASSERT_EQ(played.size(), 1u) << c.line;
            EXPECT_EQ(played[0], c.sound);
        } else {
            EXPECT_TRUE(played.empty()) << c.line;
        }
        Seconds(2.5);  // everything back in its pool
        EXPECT_EQ(scoreCtr->listText.size(), idleNumbers);
    }
}

}  // namespace
