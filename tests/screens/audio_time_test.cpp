/*
 * Checks the sound switches and the bookkeeping of play time and replay counts. The audio tests
 * build a scene, play sounds through the static entry points and read back the events of the
 * headless audio device. The play-time tests let simulated seconds pass, report a game and then
 * compare the stored average with the posted events. Both kinds take out earlier audio events or
 * log lines before the step they measure, because building a scene can leave some behind. The last
 * test drives the callback for an interstitial that was not shown, through to the house ad that
 * replaces it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/settings_general.h"
#include "platform/engine/audio.h"
#include "platform/engine/log.h"
#include "screen_fixture.h"
#include "screens/norva_script.h"
#include "sdk/ads/ads_manager.h"

namespace {
using screens::MainAudio;
using game::TypeAudio;
using screentest::ScreenTest;

class Audio : public ScreenTest {};

TEST(TypeAudioNames, TableOfTwentyThree) {
    EXPECT_STREQ(game::TypeAudioName(TypeAudio::SoundBG), "SoundBG");
    EXPECT_STREQ(game::TypeAudioName(TypeAudio::SounReady), "SounReady");
    EXPECT_STREQ(game::TypeAudioName(TypeAudio::SoundExelent), "SoundExelent");
    EXPECT_STREQ(game::TypeAudioName(TypeAudio::SoundSelect), "SoundSelect");
    // With 23 names counted from 0, the value 23 is the first one past the table; it must give an
    // empty string and not a read beyond the end.
    EXPECT_STREQ(game::TypeAudioName(static_cast<TypeAudio>(23)), "");
}

TEST_F(Audio, ReplayRestartsScoreLoopsAndMuteSilencesOnlyTheListener) {
    Build(5);
    // Throws away what building the scene produced, so the count of three below belongs to the two
    // plays alone.
    rt().audio().TakeEvents();
    // The looping score tick: a second play restarts its one voice.
    MainAudio::Play(TypeAudio::SoundScore);
    MainAudio::Play(TypeAudio::SoundScore);
    auto ev = rt().audio().TakeEvents();
    // Two plays make three events: the first start, the stop of that voice, and the second start.
    // Without the stop, two loops would sound at once and the playing count would be 2.
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_TRUE(ev[0].loop);
    EXPECT_EQ(ev[1].kind, headless::HeadlessAudio::Event::Stopped);
    EXPECT_EQ(rt().audio().playingCount(), 1u);
    Seconds(2);
    EXPECT_EQ(rt().audio().playingCount(), 1u);  // keeps looping
    MainAudio::Stop(TypeAudio::SoundScore);
    EXPECT_EQ(rt().audio().playingCount(), 0u);
    rt().audio().TakeEvents();

    MainAudio::MuteSound(true);
    MainAudio::Play(TypeAudio::SoundGood);
    // Muting acts on the listener and not on the source, so the clip still starts and is listed as
    // played.
    EXPECT_EQ(rt().audio().TakePlayed(), (std::vector<std::string>{"SoundGood"}));
    EXPECT_FLOAT_EQ(rt().audio().listenerVolume(), 0);
    MainAudio::MuteSound(false);
    EXPECT_FLOAT_EQ(rt().audio().listenerVolume(), 1);
}

TEST_F(Audio, SwitchesForEffectsAndBackgroundAreSeparate) {
    Build(5);
    MainAudio* audio = MainAudio::Main();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->audioDict.size(), 23u);
    // Sets the flag alone, without SoundOff, to show that it holds back effects at Play: the click
    // is dropped, while the background sound ignores this switch and starts.
    audio->isSoundOn = false;
    rt().audio().TakePlayed();
    MainAudio::Play(TypeAudio::SoundClick);
    MainAudio::Play(TypeAudio::SoundBG);
    EXPECT_EQ(rt().audio().TakePlayed(), (std::vector<std::string>{"SoundBG"}));
    // SoundOff works on the volumes of sources that already exist. It takes effects to 0 and
    // leaves the background at 0.8, which has its own switch in SoundBgOff.
    audio->SoundOff();
    EXPECT_FLOAT_EQ(audio->audioDict[TypeAudio::SoundClick]->volume(), 0);
    EXPECT_FLOAT_EQ(audio->audioDict[TypeAudio::SoundBG]->volume(), 0.8f);
    audio->SoundOn();
    EXPECT_FLOAT_EQ(audio->audioDict[TypeAudio::SoundClick]->volume(), 0.8f);
    audio->SoundBgOff();
    EXPECT_FALSE(audio->isSoundBgOn);
    EXPECT_FLOAT_EQ(audio->audioDict[TypeAudio::SoundBG]->volume(), 0);
}

TEST_F(Audio, EachPlayedSoundCarriesItsVolumeAndWhetherItWasHeard) {
    Build(5);
    MainAudio* audio = MainAudio::Main();
    ASSERT_NE(audio, nullptr);
    struct Case {
        const char* what;
        bool soundOn, muted;
        float volume;
        // A sound counts as heard when the listener is not muted and its own volume is above 0;
        // the second and third rows each break one of these.
        bool heard;
    } cases[] = {{"normal", true, false, 0.8f, true},
                 {"listener muted", true, true, 0.8f, false},
                 {"effects switched off", false, false, 0, false}};
    for (const Case& c : cases) {
        if (c.soundOn) {
            audio->SoundOn();
        } else {
            audio->SoundOff();
            audio->isSoundOn = true;  // the source still starts, at volume 0
        }
        MainAudio::MuteSound(c.muted);
        // The switch calls above come before this drain, so the single event expected below can
        // come from Play alone.
        rt().audio().TakeEvents();
        MainAudio::Play(TypeAudio::SoundGood);
        const auto ev = rt().audio().TakeEvents();
        ASSERT_EQ(ev.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(ev[0].volume, c.volume) << c.what;
        EXPECT_EQ(ev[0].heard, c.heard) << c.what;
    }
    MainAudio::MuteSound(false);
}

class PlayTime : public ScreenTest {};

// Rounding is to the nearest whole second with ties going to the even one: 88.5 falls to 88 while
// 89.5 rises to 90. Plain half-up rounding would fail on 88.5 and 0.5.
TEST(PlayTimeRounding, HalvesGoToEven) {
    struct Case {
        float s;
        int whole;
    } cases[] = {{89.5f, 90}, {88.5f, 88}, {0.4f, 0}, {12.6f, 13}, {0.5f, 0}, {1.5f, 2}};
    for (const Case& c : cases) EXPECT_EQ(screens::Brava_TimeController::RoundSeconds(c.s), c.whole) << c.s;
}

TEST_F(PlayTime, FirstReportStoresTheLengthAsAverageAndPostsLevelEnd) {
    Build(5);
    ContinuedScore(320);
    timeCtr->ResetTime();
    Seconds(30);
    timeCtr->LogDurationPlay("game_over");
    EXPECT_EQ(game::Brava_SettingsGeneral::GetTimePlayForDuration(), 1);
    EXPECT_EQ(game::Brava_SettingsGeneral::GetDuration_Avg(), 30);
    // One report posts two events of the same name, told apart by their parameter. Times are
    // stored in seconds but posted in minutes, so 30 s becomes 0.5, and with a single game the
    // average equals the duration.
    auto ev = Events("level_up_time_play");
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].params[0].name, "duration");
    EXPECT_EQ(ev[1].params[0].name, "duration_avg");
    EXPECT_NEAR(ev[0].params[0].doubleValue, 0.5, 1e-6);
    EXPECT_NEAR(ev[1].params[0].doubleValue, ev[0].params[0].doubleValue, 1e-6);
    EXPECT_EQ(screens::NorvaScript::BestScore(), 320);

    // Restarting the clock makes the second game 10 s and not 40, so the average is (30 + 10) / 2
    // = 20.
    timeCtr->ResetTime();
    Seconds(10);
    timeCtr->LogDurationPlay("retry");
    EXPECT_EQ(game::Brava_SettingsGeneral::GetDuration_Avg(), 20);
    // A paused controller drops the report entirely: the number of timed games stays at 2.
    timeCtr->isPaused = true;
    timeCtr->LogDurationPlay("game_over");
    EXPECT_EQ(game::Brava_SettingsGeneral::GetTimePlayForDuration(), 2);
}

// The level records' lines go to the debug log: plain engine lines, no category.
TEST_F(PlayTime, LevelRecordLinesArePlainEngineLines) {
    Build(5);
    screens::NorvaScript::SetPlayTimes(6);
    engine::Log::Drain();
    screens::NorvaScript::LogStartLevel();
    screens::NorvaScript::LogLevelEnd("game_over", 12, 40);
    std::vector<std::string> lines;
    // Other parts of the scene may log as well, so just the lines with "Level" are compared. The
    // number in both is the stored replay count, 6; the score 12 and duration 40 don't appear in
    // them.
    for (const auto& line : engine::Log::Drain()) {
        if (line.text.find("Level") != std::string::npos) lines.push_back(line.text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"LogStartLevel6", "LogLevelEnd6"}));
}

// A negative stored count is taken as 0 before raising, so -7 becomes 1 and not -6. At INT_MAX the
// count stays put, since adding one would overflow a signed int.
TEST_F(PlayTime, TheReplayCountHoldsAtTheTopAndANegativeOneIsNone) {
    Build(5);
    const struct {
        int stored, raised;
    } cases[] = {{-7, 1}, {INT_MIN, 1}, {0, 1}, {41, 42}, {INT_MAX, INT_MAX}};
    for (const auto& c : cases) {
        screens::NorvaScript::SetPlayTimes(c.stored);
        screens::NorvaScript::RaisePlayTimes();
        EXPECT_EQ(screens::NorvaScript::PlayTimes(), c.raised) << c.stored;
    }
}

TEST_F(PlayTime, NoAdOnReturnNotificationIsHeardAndTrueChangesNothing) {
    Build(5);
    // Building the scene is what binds this callback, so the test stops here if it is unset and
    // never calls an empty one.
    ASSERT_TRUE(static_cast<bool>(ads::AdsManager::OnInterstitialAdsNotShow));
    ads::AdsManager::OnInterstitialAdsNotShow(true);
    EXPECT_FALSE(timeCtr->isPaused);
    int houseAds = 0;
    screens::Brava_ScreenSdk::checkToShowSmartMoreApp = [] { return true; };
    screens::Brava_ScreenSdk::showSmartMoreApp = [&] { ++houseAds; };
    // Ratios of 100 to 0 leave the draw a single outcome, which keeps the test free of chance.
    game::FireBaseController2::home_ads_ratio_value = 100;
    game::FireBaseController2::mobile_network_ads_ratio_value = 0;
    game::FireBaseController2::time_display_fullscreen_ads_value = 0;
    ads::AdsManager::OnInterstitialAdsNotShow(false);
    EXPECT_TRUE(timeCtr->isPaused);  // this game's report is skipped
    // The house ad doesn't have to appear inside the callback itself, so a few frames are run
    // before counting it.
    Seconds(0.2);
    EXPECT_EQ(houseAds, 1);
    EXPECT_EQ(game::Brava_GameState::state, game::Brava_GameState::State::MoreApp);
    DestroyScene();
    ads::AdsManager::OnInterstitialAdsNotShow(false);  // the scene is gone: harmless
}

}  // namespace
