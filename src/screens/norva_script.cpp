/*
 * Keeps the play count and best score in PlayerPrefs and posts one record when a level starts and
 * one when it ends. Both records use the play count as their level, so raising it between the two
 * calls would give them different levels.
 */
#include "screens/norva_script.h"

#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/saturating.h"
#include "sdk/analytics/norva_log_level_end.h"
#include "sdk/analytics/norva_log_level_start.h"

namespace screens {

int NorvaScript::PlayTimes() { return engine::PlayerPrefs::GetInt(kPlayTimes, 0); }
void NorvaScript::SetPlayTimes(int value) { engine::PlayerPrefs::SetInt(kPlayTimes, value); }
void NorvaScript::RaisePlayTimes() { SetPlayTimes(engine::Saturating::Increment(PlayTimes())); }
int NorvaScript::BestScore() { return engine::PlayerPrefs::GetInt(kBestScore, 0); }
void NorvaScript::SetBestScore(int value) { engine::PlayerPrefs::SetInt(kBestScore, value); }

void NorvaScript::LogStartLevel() {
    Norva::NorvaLogLevelStart e;
    e.level = std::to_string(PlayTimes());
    e.mode = "classic";
    e.Post(false);
    engine::Log::Info("LogStartLevel" + e.level);
}

void NorvaScript::LogLevelEnd(const std::string& loseCause, int playTime, int score) {
    // The best is raised before the record reads it. With 120 stored, a score of 150 reports a
    // highest score of 150, and 90 reports 120.
    if (BestScore() < score) SetBestScore(score);
    Norva::NorvaLogLevelEnd e;
    e.level = std::to_string(PlayTimes());
    e.mode = "classic";
    e.score = score;
    e.highest_score = BestScore();
    e.success = false;
    e.lose_cause = loseCause;
    e.play_time = playTime;
    e.Post(false);
    engine::Log::Info("LogLevelEnd" + e.level);
}

}  // namespace screens
