/*
 * Drives the home, pause, game-over and sound controls of a reduced scene and checks the shared
 * game state, the visible panels and the stored settings after each action. A test builds the
 * scene with a stored game count, presses a button method or the back key, then runs frames so
 * that fades can end. Brava_GameState::state is static and changes before the panels have finished
 * moving, so state is often checked at once and visibility half a second later.
 */
#include <gtest/gtest.h>

#include "game/settings_general.h"
#include "platform/engine/application.h"
#include "platform/engine/audio.h"
#include "platform/engine/render.h"
#include "screen_fixture.h"
#include "support/flow_state.h"

namespace {
using game::Brava_GameState;
using State = Brava_GameState::State;
using screentest::ScreenTest;

class Navigation : public ScreenTest {};

TEST_F(Navigation, BackKeyActsByState) {
    struct Case {
        State state;
        State after;
        bool quits;
    } cases[] = {
        {State::Ingame, State::Pause, false}, {State::Pause, State::Ingame, false},
        {State::Home, State::Home, true},     {State::MoreApp, State::MoreApp, false},
        {State::Waiting, State::Waiting, false},
    };
    for (const Case& c : cases) {
        // The Home row asks to quit; without this reset its request would still stand when the
        // MoreApp and Waiting rows expect none.
        engine::Application::Reset();
        Build(5);
        // Resuming is refused while the panel fades in, so the Pause row opens the real panel and
        // waits out its fade before the key is pressed.
        if (c.state == State::Pause) {
            pause->PauseGame();
            Seconds(0.5);
        }
        testsupport::EnterState(c.state);
        rt().BackKey();
        Frames(1);
        EXPECT_EQ(Brava_GameState::state, c.after) << static_cast<int>(c.state);
        EXPECT_EQ(engine::Application::quitRequested(), c.quits) << static_cast<int>(c.state);
        // Build overwrites the fixture's pointers, so the old scene has to go before the next row
        // makes its own.
        DestroyScene();
    }
}

TEST_F(Navigation, TwoBackPressesWithinAFifthOfASecondActOnce) {
    Build(5);
    rt().BackKey();
    Frames(1);
    EXPECT_EQ(Brava_GameState::state, State::Pause);
    Frames(5);  // 0.1 s later: within the guard time
    rt().BackKey();
    Frames(1);
    EXPECT_EQ(Brava_GameState::state, State::Pause);
    // Half a second outlasts both the guard time and the panel's fade-in, either of which would
    // refuse the resume.
    Seconds(0.5);
    rt().BackKey();
    Frames(1);
    EXPECT_EQ(Brava_GameState::state, State::Ingame);
}

TEST_F(Navigation, GameOverBackMeansTryAgain) {
    Build(5);
    testsupport::EnterState(State::GameOver);
    // Read after the scene has started, so the expected rise of one comes from the back key alone.
    const int games = game::Brava_SettingsGeneral::GetTimePlay();
    rt().BackKey();
    Seconds(1);
    EXPECT_EQ(Brava_GameState::state, State::Ingame);
    EXPECT_EQ(game::Brava_SettingsGeneral::GetTimePlay(), games + 1);
}

TEST_F(Navigation, TutorialRefusesPauseAndHome) {
    Build(0);
    // SetUp enters Normal, so this shows that starting with zero stored games switched the type.
    EXPECT_EQ(Brava_GameState::typePlay, Brava_GameState::TypePlay::Tutorial);
    pause->PauseGame();
    rt().BackKey();
    Frames(1);
    home->ShowHome();
    EXPECT_EQ(Brava_GameState::state, State::Ingame);
    EXPECT_FALSE(Shown(pause->group));
    EXPECT_FALSE(Shown(home->group));
}

TEST_F(Navigation, ResumeWhileThePanelFadesInDoesNothing) {
    Build(5);
    pause->PauseGame();
    // The state is already Pause while the fade runs, so isFading is what makes the early UnPause
    // a no-op.
    EXPECT_TRUE(pause->isFading);
    pause->UnPause();
    EXPECT_EQ(Brava_GameState::state, State::Pause);
    Seconds(0.5);
    EXPECT_FALSE(pause->isFading);
    EXPECT_FLOAT_EQ(pause->group->alpha, 1);
    pause->UnPause();
    EXPECT_EQ(Brava_GameState::state, State::Ingame);
    Seconds(0.5);
    EXPECT_FALSE(Shown(pause->group));
    // The panel is hidden by deactivating it, and its alpha is back at 1 after the fade-out, ready
    // for the next opening.
    EXPECT_FLOAT_EQ(pause->group->alpha, 1);
}

TEST_F(Navigation, HomeFromPauseAndBackKeepsTheGame) {
    Build(5);
    // A non-zero score makes the last check meaningful: a new game would have put the header back
    // to 0, as the restart test shows.
    ContinuedScore(120);
    pause->PauseGame();
    Seconds(0.5);
    pause->HomeBtn();
    EXPECT_EQ(Brava_GameState::state, State::Home);
    Seconds(0.5);
    EXPECT_TRUE(Shown(home->group));
    EXPECT_FALSE(Shown(pause->group));
    home->HideHome();
    EXPECT_EQ(Brava_GameState::state, State::Ingame);
    Seconds(0.5);
    EXPECT_FALSE(Shown(home->group));
    EXPECT_EQ(header->scoreInt, 120);
}

TEST_F(Navigation, PauseIsRefusedWhileHomeIsShown) {
    Build(5);
    home->ShowHome();
    Seconds(0.5);
    pause->PauseGame();  // e.g. the header's pause button under the home panel
    EXPECT_EQ(Brava_GameState::state, State::Home);
    EXPECT_FALSE(Shown(pause->group));
}

TEST_F(Navigation, RestartReportsRetryAsksForAnAdAndStartsANewGame) {
    Build(5);
    engine::PlayerPrefs::SetInt("continue", 1);
    ContinuedScore(55);
    pause->PauseGame();
    Seconds(0.5);
    const int games = game::Brava_SettingsGeneral::GetTimePlay();
    // The second call arrives while the first restart is still running; the single ad request and
    // the game count of plus one show that it is ignored.
    pause->Restart();
    pause->Restart();
    Seconds(1);
    // The fixture's hook joins the placement, ':' or ':focus:', and the level, so this entry is
    // placement RePlay, not on focus, with the largest int as level.
    EXPECT_EQ(ads, (std::vector<std::string>{"RePlay:2147483647"}));
    EXPECT_EQ(Events("level_up_time_play").size(), 2u);
    EXPECT_EQ(Brava_GameState::state, State::Ingame);
    // The default of -1 tells a missing key from a stored 0, so the flag must really have been
    // written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("continue", -1), 0);
    EXPECT_EQ(game::Brava_SettingsGeneral::GetTimePlay(), games + 1);
    EXPECT_FALSE(Shown(pause->group));
    EXPECT_EQ(header->scoreInt, 0);
}

TEST_F(Navigation, PauseButtonsOpenTheStorePagePrivacyAndQuit) {
    Build(5);
    // Taking the list also empties it, so the two entries counted below come from the two clicks.
    rt().app().TakeOpened();
    pause->RateClick();
    pause->PrivacyPolicy();
    auto opened = rt().app().TakeOpened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=" + engine::Application::identifier());
    EXPECT_EQ(opened[1], game::FireBaseController2::url_privacy_policy_value);
    pause->Exit();
    EXPECT_TRUE(engine::Application::quitRequested());
}

class SoundSwitch : public ScreenTest {};

TEST_F(SoundSwitch, FirstRunStoresOnAndTheToggleSurvivesARestart) {
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("sound"));
    Build(5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound", -1), 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    pause->SoundClick();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound", -1), 0);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_EQ(pause->soundIgame->sprite, pause->soundOff);
    EXPECT_EQ(soundIcon->soundRender->sprite, soundIcon->soundOff);  // the icon follows
    DestroyScene();
    // The volume is raised by hand so that the 0 read after the second Build can come only from
    // the stored setting, not from what the first scene left behind.
    engine::AudioListener::SetVolume(1);
    Build(5);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);  // muted from the first frame
    soundIcon->SoundClick();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound", -1), 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
}

TEST_F(SoundSwitch, IconTapIsRefusedOnPauseAndWhileItsPopRuns) {
    Build(5);
    soundIcon->OnMouseUpAsButton();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound", -1), 0);
    EXPECT_TRUE(soundIcon->onClick);
    // An accepted tap would switch the stored value back to 1, so a value still at 0 means the tap
    // was refused. The same reasoning holds for the tap on pause below.
    soundIcon->OnMouseUpAsButton();  // still popping
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound", -1), 0);
    Seconds(0.4);
    EXPECT_FALSE(soundIcon->onClick);
    EXPECT_EQ(soundIcon->transform().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(pause->soundIgame->sprite, pause->soundOff);
    testsupport::EnterState(State::Pause);
    soundIcon->OnMouseUpAsButton();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound", -1), 0);
}

}  // namespace
