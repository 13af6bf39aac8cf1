#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/metric_sample.h"

namespace sim {

// The refusal rules of an interstitial request, and of the on-focus attempt
// before it, as the ads manager's log lines name them.
struct RefusalRule {
    const char* key;   // "time_gap"
    const char* name;  // "time gap"
    const char* text;  // what the log line says
    bool onFocus;      // a "Show inters fail" line of the on-focus attempt
};
constexpr int kRefusalRules = 14;
const std::array<RefusalRule, kRefusalRules>& RefusalRules();

// Who asked for an interstitial: the game itself (game over, replay, app
// start), or the on-focus attempt when the app gets its focus back, after
// an ad of its own took it (the ad's overlay) or after the player left.
enum class RequestSource { Game, AdReturn, PlayerReturn };
constexpr int kRequestSources = 3;

// What one player's session of the real game did, read from its event log
// and engine log.
struct SessionRecord {
    double minutes = 0;
    int64_t games = 0;              // games ended ("post_score" with the score)
    int64_t scoreSum = 0;
    int64_t interstitials = 0;      // interstitial shows started (attribution "show_interstitial")
    int64_t onFocusShows = 0;       // of which on-focus shows
    int64_t interstitialImpressions = 0;  // paid interstitial impressions
    int64_t banners = 0;            // paid banner impressions (standard and native)
    int64_t appOpen = 0;            // paid app-open impressions
    int64_t rewarded = 0;           // paid rewarded impressions
    double revenue = 0;             // paid in all, in the network's currency
    // Per source: requests (each ends in a show or one refusal) and their
    // refusals by rule.
    std::array<int64_t, kRequestSources> requests{};
    std::array<std::array<int64_t, kRefusalRules>, kRequestSources> refused{};
    int64_t unreadLines = 0;        // event lines that were not valid JSON

    int64_t Requests(RequestSource source) const { return requests[static_cast<size_t>(source)]; }
    int64_t Refused(RequestSource source, int rule) const {
        return refused[static_cast<size_t>(source)][static_cast<size_t>(rule)];
    }
};

// Reads `events.jsonl` and the engine log of a finished session.
SessionRecord ReadSession(const std::string& eventsFile, const std::string& logFile, double minutes);

// The players as a sample: counts per player-hour, plus minutes and games.
Sample EconomySample(const std::vector<SessionRecord>& players);

// What an economy is judged by: per player-hour games, interstitials shown,
// the game's own interstitial requests and their refusals by rule, the
// on-focus attempts (after an ad's own focus loss, and on the player's
// return) and theirs, banners, app-open ads, revenue; and the minutes per
// game and the mean score.
std::vector<Metric> EconomyMetrics();

// The metric keys that repeat one quantity, the interstitials shown:
// revenue follows them, and every show's own focus loss starts an on-focus
// attempt, which is refused while the ad is still flagged open.
std::vector<std::string> EconomyTogether();

}  // namespace sim
