/*
 * Checks the rules that move the game between its screens, in two ways. A table hands
 * ScreenFlow::Next a starting state, an event and a count of games, and compares the resulting
 * state and play type together. A second test sends events through ScreenFlow::On, which takes the
 * count from the stored settings and keeps the result in process-wide fields, so there each event
 * builds on the one before and their order matters.
 */
#include "game/screen_flow.h"

#include <gtest/gtest.h>

#include "game/settings_general.h"
#include "platform/engine/player_prefs.h"

namespace {

using game::ScreenFlow;
using Event = ScreenFlow::FlowEvent;
using State = game::Brava_GameState::State;
using TypePlay = game::Brava_GameState::TypePlay;

// One step of the flow. The count matters to the SceneStart rows, the others pass 0.
struct FlowCase {
    ScreenFlow::Values before;
    Event event;
    int gamesStarted;
    ScreenFlow::Values after;
};

TEST(ScreenFlowNext, EveryEventFromTheStatesItMeets) {
    const TypePlay N = TypePlay::Normal, T = TypePlay::Tutorial;
    // SceneStart picks the play type from the count alone: 0 and -3 give Tutorial, 4 gives Normal,
    // whatever the type was before. NoPieceFits stops at Waiting until GameOverSettled, while
    // NoPieceFitsAuto goes to GameOver at once.
    const FlowCase cases[] = {
        {{State::Pause, T}, Event::AppLaunch, 0, {State::Ingame, N}},
        {{State::GameOver, N}, Event::SceneStart, 0, {State::Ingame, T}},  // no game started yet
        {{State::GameOver, T}, Event::SceneStart, 4, {State::Ingame, N}},
        {{State::Ingame, N}, Event::SceneStart, -3, {State::Ingame, T}},  // a damaged count is none
        {{State::GameOver, N}, Event::GameStart, 0, {State::Ingame, N}},
        {{State::Pause, N}, Event::GameStart, 0, {State::Ingame, N}},
        {{State::Ingame, N}, Event::NoPieceFits, 0, {State::Waiting, N}},
        {{State::Ingame, N}, Event::NoPieceFitsAuto, 0, {State::GameOver, N}},
        {{State::Waiting, N}, Event::GameOverSettled, 0, {State::GameOver, N}},
        {{State::Ingame, N}, Event::Paused, 0, {State::Pause, N}},
        {{State::Pause, N}, Event::Resumed, 0, {State::Ingame, N}},
        {{State::Pause, N}, Event::HomeShown, 0, {State::Home, N}},
        {{State::Home, N}, Event::HomeLeft, 0, {State::Ingame, N}},
        {{State::Ingame, N}, Event::HouseAdShown, 0, {State::MoreApp, N}},
        {{State::MoreApp, N}, Event::HouseAdClosed, 0, {State::Ingame, N}},
        {{State::GameOver, N}, Event::HouseAdClosed, 0, {State::GameOver, N}},  // a lost game stays lost
        {{State::MoreApp, N}, Event::StartOfferEnded, 0, {State::Ingame, N}},
        {{State::Home, N}, Event::StartOfferEnded, 0, {State::Home, N}},  // another screen is kept
        {{State::Ingame, T}, Event::TutorialFinished, 0, {State::Ingame, N}},
        {{State::Waiting, T}, Event::Paused, 0, {State::Pause, T}},  // the play type stays
    };
    for (const FlowCase& c : cases) {
        EXPECT_EQ(ScreenFlow::Next(c.before, c.event, c.gamesStarted), c.after)
            << static_cast<int>(c.event) << " from " << game::Brava_GameState::StateName(c.before.state);
    }
}

TEST(ScreenFlowOn, TheSceneStartReadsTheStoredGamesCount) {
    engine::PlayerPrefs::SetBackend(nullptr);
    // A count left by an earlier run would make the first SceneStart below choose Normal.
    engine::PlayerPrefs::DeleteAll();
    ScreenFlow::On(Event::AppLaunch);
    // Leaves the state at Pause, so the Ingame expected below can only come from SceneStart.
    ScreenFlow::On(Event::Paused);
    ScreenFlow::On(Event::SceneStart);
    EXPECT_EQ(ScreenFlow::Now(), (ScreenFlow::Values{State::Ingame, TypePlay::Tutorial}));
    // Lifts the stored count above zero, so the same event now gives Normal.
    game::Brava_SettingsGeneral::RaiseTimePlay();
    ScreenFlow::On(Event::SceneStart);
    EXPECT_EQ(game::Brava_GameState::typePlay, TypePlay::Normal);
    ScreenFlow::On(Event::NoPieceFits);
    EXPECT_EQ(game::Brava_GameState::state, State::Waiting);
}

}  // namespace
