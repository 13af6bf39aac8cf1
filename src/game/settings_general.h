#pragma once
#include <string>

namespace game {

// Typed access to the game's own stored values. Every getter whose key is
// missing writes its default, so the key exists after the first read.
class Brava_SettingsGeneral {
public:
    static constexpr const char* kBest = "best";
    static constexpr const char* kTimePlay = "timeplay";
    static constexpr const char* kContinue = "continue";
    static constexpr const char* kContinueData = "continuedata";
    static constexpr const char* kSound = "sound";
    static constexpr const char* kTimePlayDuration = "timeplayduration";
    static constexpr const char* kDurationAvg = "durationavg";

    static int GetBest();
    static void SetBest(int value);
    static int GetTimePlay();
    static void SetTimePlay(int value);
    // One more game started: a stored count below zero counts as none, the top stays.
    static void RaiseTimePlay();
    static int GetContinue();
    static void SetContinue(int value);
    static std::string GetContinueData();
    static void SetContinueData(const std::string& value);
    static int GetSound();
    static void SetSound(int value);
    static int GetTimePlayForDuration();
    static void SetTimePlayForDuration(int value);
    static int GetDuration_Avg();
    static void SetDuration_Avg(int value);
};

}  // namespace game
