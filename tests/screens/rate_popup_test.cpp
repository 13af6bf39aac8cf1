/*
 * Plays short games to their game-over screen and checks when the rating popup opens, what its
 * stars and submit button do, and how it trades places with the game-over panel. The number of
 * games between offers comes from a remote-config value that tests set before Build. A submitted
 * five-star rating is remembered in the player preferences and ends the automatic offer, while the
 * rate button keeps working.
 */
#include <gtest/gtest.h>

#include "game/settings_general.h"
#include "screen_fixture.h"
#include "support/flow_state.h"

namespace {
using game::Brava_GameState;
using State = Brava_GameState::State;
using screentest::ScreenTest;

class RatePopup : public ScreenTest {
protected:
    // Plays one game to its settled game-over screen.
    void LoseAGame() {
        lost->GameOver(false);
        Seconds(1.5);
        // A fatal assertion in a helper returns only from the helper, so the calling test still
        // goes on to its next line.
        ASSERT_EQ(Brava_GameState::state, State::GameOver);
    }
    // Leaves the game-over screen through its own button; the second of waiting covers the fader,
    // whose two durations the fixture sets to 0.2 s.
    void NextGame() {
        lost->TryAgainButton();
        Seconds(1);
        ASSERT_EQ(Brava_GameState::state, State::Ingame);
    }
};

TEST_F(RatePopup, OpensAfterEveryThirdGameUntilARatingIsSubmitted) {
    game::FireBaseController2::number_play_to_popup_rate_value = 3;
    Build(0);  // the tutorial game counts as game 1
    std::vector<int> opened;
    // With a threshold of 3, games 3 and 6 open the popup, and game 7 shows that the offer does
    // not come back early. Closing stores no rating, which is why the second offer still comes.
    for (int game = 1; game <= 7; ++game) {
        LoseAGame();
        if (rate->shown()) {
            opened.push_back(game);
            rate->CloseBtn();
            Seconds(0.5);
            EXPECT_FALSE(rate->shown());
            EXPECT_TRUE(lost->group->gameObject()->activeSelf());
        }
        NextGame();
    }
    EXPECT_EQ(opened, (std::vector<int>{3, 6}));
    EXPECT_EQ(Events("popup_rate").size(), 2u);
    EXPECT_EQ(Events("popup_rate_close").size(), 2u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rate_inpopup_key", 0), 0);
}

TEST_F(RatePopup, FiveStarsOpenTheStoreAndStopTheOffer) {
    // A threshold of 1 offers the popup after the very first lost game, so its absence after the
    // second one must come from the submitted rating.
    game::FireBaseController2::number_play_to_popup_rate_value = 1;
    Build(5);
    LoseAGame();
    ASSERT_TRUE(rate->shown());
    EXPECT_FALSE(lost->group->gameObject()->activeSelf());
    EXPECT_FALSE(rate->submit->activeSelf());  // nothing to submit before a star
    rate->starList[2]->HandleClickStar();
    // The later tap replaces the earlier one: star 3 and then star 5 leaves all five lit.
    rate->starList[4]->HandleClickStar();
    EXPECT_TRUE(rate->submit->activeSelf());
    EXPECT_FALSE(rate->textRate->activeSelf());
    for (auto* s : rate->starList) EXPECT_EQ(s->starImg->sprite, rate->starOn);
    rt().app().TakeOpened();
    rate->HandleSubmit();
    EXPECT_EQ(rt().app().TakeOpened(),
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=" +
                                        engine::Application::identifier()}));
    EXPECT_EQ(Events("user_rate_5star").size(), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rate_inpopup_key", 0), 1);
    Seconds(1);
    EXPECT_FALSE(rate->shown());
    EXPECT_TRUE(lost->group->gameObject()->activeSelf());
    NextGame();
    LoseAGame();
    EXPECT_FALSE(rate->shown());  // no longer offered by itself
    lost->RateClick();
    EXPECT_TRUE(rate->shown());  // the button still opens it
}

// Each count gets a fresh scene, because stars stay lit after a close. The fixture keeps logged
// events across scenes, so the four rounds add up to four events of the same name.
TEST_F(RatePopup, OneToFourStarsLogFourAndOpenNothing) {
    for (int stars = 1; stars <= 4; ++stars) {
        Build(5);
        testsupport::EnterState(State::GameOver);
        rate->ShowPopup();
        rate->starList[static_cast<size_t>(stars - 1)]->HandleClickStar();
        // With stars = 2 the tap goes to index 1; indices 0 and 1 must be lit and 2 to 4 dark.
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(rate->starList[i]->starImg->sprite, static_cast<int>(i) < stars ? rate->starOn : rate->starOff);
        rt().app().TakeOpened();
        rate->HandleSubmit();
        EXPECT_TRUE(rt().app().TakeOpened().empty());
        Seconds(0.5);
        EXPECT_FALSE(rate->shown());
        DestroyScene();
    }
    EXPECT_EQ(Events("user_rate_4star").size(), 4u);
}

TEST_F(RatePopup, ClosingAndLeavingAtOnceDoesNotBringTheGameOverPanelBack) {
    Build(5);
    LoseAGame();
    lost->RateClick();
    ASSERT_TRUE(rate->shown());
    rate->CloseBtn();
    // Closing normally brings the game-over panel back once the popup has gone. Here a new game
    // begins first, and that late step must not put the panel over it.
    rt().BackKey();  // try again before the popup has gone
    Seconds(1);
    EXPECT_EQ(Brava_GameState::state, State::Ingame);
    EXPECT_FALSE(rate->shown());
    EXPECT_FALSE(lost->popup->activeSelf());
}

TEST_F(RatePopup, StarsStayAsLeftUntilTheNextGame) {
    Build(5);
    testsupport::EnterState(State::GameOver);
    rate->ShowPopup();
    rate->starList[1]->HandleClickStar();
    rate->CloseBtn();
    Seconds(0.5);
    rate->ShowPopup();
    EXPECT_EQ(rate->starList[1]->starImg->sprite, rate->starOn);
    EXPECT_TRUE(rate->submit->activeSelf());
    Seconds(0.5);
    EXPECT_NEAR(rate->pannel->transform().localScale().x, 0.75f, 1e-4);
    // Resetting the hub for a new game darkens the stars and hides the submit button, which
    // closing and reopening did not do.
    hub->Reset(true);
    EXPECT_EQ(rate->starList[1]->starImg->sprite, rate->starOff);
    EXPECT_FALSE(rate->submit->activeSelf());
    EXPECT_EQ(rate->starNumber, 2);  // the chosen count survives
}

using RatePopupDeathTest = RatePopup;

// The alias gives the suite a name ending in DeathTest, which googletest runs ahead of the other
// suites.
TEST_F(RatePopupDeathTest, AStarWithoutItsPopupStopsWithWhatWasForgotten) {
    // In this style the child process starts the test binary afresh and runs up to the death
    // statement, instead of going on from a fork of the running process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Build(5);
    rate->starList[2]->popupRate = nullptr;
    EXPECT_DEATH(rate->starList[2]->HandleClickStar(),
                 "Brava_RateStarUICtr needs its popupRate set by the scene builder");
}

}  // namespace
