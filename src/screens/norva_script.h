#pragma once
#include <string>

namespace screens {

// The game's glue to the analytics level records.
class NorvaScript {
public:
    static constexpr const char* kPlayTimes = "PlayTimes";
    static constexpr const char* kBestScore = "BestScore";

    static int PlayTimes();
    static void SetPlayTimes(int value);
    // One more replay; a stored count below zero counts as none, and the top stays.
    static void RaisePlayTimes();
    static int BestScore();
    static void SetBestScore(int value);

    static void LogStartLevel();
    static void LogLevelEnd(const std::string& loseCause, int playTime, int score);
};

}  // namespace screens
