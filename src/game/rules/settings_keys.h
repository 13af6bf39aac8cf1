#pragma once
#include <string_view>

namespace game {

// The keys the game keeps in the settings store, with the default each
// reader uses when the key is missing ("written" = the getter stores it).
struct SettingsKeys {
    // Kept by the game's settings access.
    static constexpr std::string_view best = "best";                          // int, 0 written
    static constexpr std::string_view timeplay = "timeplay";                  // int, 0 written: games started
    static constexpr std::string_view continueFlag = "continue";              // int, 0 written: 1 = a saved game waits
    static constexpr std::string_view continuedata = "continuedata";          // text, "" written: the continue text
    static constexpr std::string_view sound = "sound";                        // int, 1 written: 1 = on
    static constexpr std::string_view timeplayduration = "timeplayduration";  // int, 0 written: games in the average length
    static constexpr std::string_view durationavg = "durationavg";            // int seconds, 0 written

    // Kept by other classes of the game in the same store.
    static constexpr std::string_view PlayTimes = "PlayTimes";                            // int, 0: replays
    static constexpr std::string_view BestScore = "BestScore";                            // int, 0: best score reported
    static constexpr std::string_view POST_SCORE_NUMBER_KEY = "POST_SCORE_NUMBER_KEY";    // int, 0
    static constexpr std::string_view SCORE_TOTAL_KEY = "SCORE_TOTAL_KEY";                // text of a 64-bit int, "0"
    static constexpr std::string_view rate_inpopup_key = "rate_inpopup_key";              // int, 0: 1 once rated
    static constexpr std::string_view is_first_startup_app = "is_first_startup_app";      // int, 0
    static constexpr std::string_view LIST_MORE_APP_CLICKED_KEY = "LIST_MORE_APP_CLICKED_KEY";  // text, ""
};

}  // namespace game
