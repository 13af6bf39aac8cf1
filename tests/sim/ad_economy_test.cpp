/*
 * Checks the ad economy simulation at three levels: reading one session from its event and log
 * files, matching its figures against a separate headless run of the game, and giving the same
 * report for different thread counts. ReadSession turns the two files into counts, and
 * EconomySample turns records into hourly rates. An interstitial request ends as a show or a
 * refusal, and is filed under the game, the return from an ad or the return of the player,
 * according to the focus lines around it. The helpers run the simulator in this process, read its
 * JSON report and count matching text lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "game/rules/fire_base_controller2.h"
#include "platform/json/json_value.h"
#include "platform/process/child_process.h"
#include "sim/ad_economy.h"
#include "sim/sim_app.h"
#include "sim/sim_game.h"
#include "sim/sim_app_run.h"
#include "support/temp_dir.h"

namespace {

using simtest::Read;

// Counts the lines that contain each of the given parts, in whatever order they appear in the
// line. With an empty list of parts, every line counts.
int Lines(const std::string& text, const std::vector<std::string>& parts) {
    int count = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        bool all = true;
        for (const std::string& p : parts) all = all && line.find(p) != std::string::npos;
        count += all;
    }
    return count;
}

// Runs the economy mode through RunSimApp in this process and reads its report before the
// temporary folder goes away. Extra arguments follow the fixed ones. An unparsable report becomes
// a default JsonValue, so callers check the returned status before using figures; err joins both
// output streams for the failure message.
int Economy(const std::vector<std::string>& extra, json::JsonValue& figures, std::string& err) {
    testsupport::TempDir dir;
    std::vector<std::string> args = {"--economy", "--game", BP_GAME_BINARY, "--quiet", "--json", dir.File("e.json")};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, errors;
    const int status = sim::RunSimApp(args, out, errors);
    err = errors.str() + out.str();
    figures = json::JsonValue::Parse(Read(dir.File("e.json"))).value_or(json::JsonValue());
    return status;
}

// Returns the value of the first row with this metric. A name that matches no row reads the same
// as a true 0.
double Value(const json::JsonValue& figures, const std::string& metric) {
    for (const json::JsonValue& r : figures.Get("rows").Items()) {
        if (r.Get("metric").AsString() == metric) return r.Get("value").AsDouble();
    }
    return 0;  // rows that are 0 for every player are left out
}

}  // namespace

TEST(EconomySession, CountsEventsAndRefusalsByRule) {
    testsupport::TempDir dir;
    const std::string events = dir.File("events.jsonl"), log = dir.File("engine.log");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // ReadSession opens the file; the log below is written the same way.
    std::ofstream(events) <<
        R"({"time":1,"service":"firebase_analytics","kind":"event","name":"post_score","params":[{"name":"score","type":"int","value":300}]})"
        "\n"
        R"({"time":1,"service":"firebase_analytics","kind":"event","name":"post_score","params":[{"name":"score_avg","type":"int","value":300}]})"
        "\n"
        R"({"time":2,"service":"appsflyer","kind":"event","name":"af_ad_view","params":[{"name":"placement","type":"text","value":"GameOver"},{"name":"af_adrev_ad_type","type":"text","value":"show_interstitial"}]})"
        "\n"
        R"({"time":2,"service":"appsflyer","kind":"event","name":"show_interstitial","params":[]})"
        "\n"
        R"({"time":3,"service":"appsflyer","kind":"event","name":"af_ad_view","params":[{"name":"af_adrev_ad_type","type":"text","value":"show_interstitial"}]})"
        "\n"
        R"({"time":3,"service":"appsflyer","kind":"event","name":"show_interstitial","params":[]})"
        "\n"
        R"({"time":3,"service":"firebase_analytics","kind":"event","name":"show_interstitial","params":[]})"
        "\n"
        R"({"time":4,"service":"appsflyer","kind":"ad_revenue","name":"ad_revenue","params":[{"name":"revenue","type":"double","value":0.002},{"name":"ad_type","type":"text","value":"app_open"}]})"
        "\n"
        R"({"time":5,"service":"appsflyer","kind":"ad_revenue","name":"ad_revenue","params":[{"name":"revenue","type":"double","value":-7},{"name":"ad_type","type":"text","value":"banner"}]})"
        "\n"
        "not json\n";
    std::ofstream(log) << "Ads:Norva Couldn't start inters Ads : Time gap invalid 10.0 < interstitial_time_gap=30)\n"
                          "Ads:Norva Couldn't start inters Ads :'OpenAdsOrInterstitialOpened:True\n"
                          "Ads:Norva Couldn't start inters Ads : Time gap invalid 3.0 < interstitial_time_gap=30)\n"
                          "Ads:Norva Couldn't start inters Ads : RemoteConfig not FetchedFetching\n"
                          "Ads:Norva Show inters fail : Time too soon < 10s\n"
                          "Ads:Norva ShowInterstitial invoked\n";
    const sim::SessionRecord r = sim::ReadSession(events, log, 30);
    // One game with 300 points: the post_score event that carries score_avg adds neither a game
    // nor a score.
    EXPECT_EQ(r.games, 1);
    EXPECT_EQ(r.scoreSum, 300);
    // Two shows, at times 2 and 3; the firebase_analytics copy at time 3 adds no third. The show
    // at time 3 has no placement in its af_ad_view, which makes it the on-focus one.
    EXPECT_EQ(r.interstitials, 2);
    EXPECT_EQ(r.onFocusShows, 1);
    EXPECT_EQ(r.appOpen, 1);
    EXPECT_EQ(r.banners, 1);
    EXPECT_DOUBLE_EQ(r.revenue, 0.002);  // a negative payment pays nothing
    EXPECT_EQ(r.unreadLines, 1);
    // With no focus lines before them, the refusals are the game's own;
    // the on-focus rule's line is the player's return.
    std::map<std::string, int64_t> refused;
    // Collects the non-zero refusals by source number and rule, so an unexpected refusal fails the
    // comparison just as a missing one does. Source 0 is the game and 2 the player's return.
    for (int source = 0; source < sim::kRequestSources; ++source) {
        for (size_t i = 0; i < sim::RefusalRules().size(); ++i) {
            if (r.refused[source][i])
                refused[std::to_string(source) + ":" + sim::RefusalRules()[i].key] = r.refused[source][i];
        }
    }
    const std::map<std::string, int64_t> expected{
        {"0:time_gap", 2}, {"0:ad_opened", 1}, {"0:not_fetched", 1}, {"2:focus_too_soon", 1}};
    EXPECT_EQ(refused, expected);
    EXPECT_EQ(r.Requests(sim::RequestSource::Game), 5);  // four refusals and the show

    // Per player-hour: half an hour doubles the counts.
    const sim::Sample s = sim::EconomySample({r});
    // The session lasted 30 minutes: 2 shows in 0.5 hours are 4 per hour, and 2 gap refusals give
    // 4 likewise.
    EXPECT_DOUBLE_EQ(s.Column("interstitials_h")[0], 4);
    EXPECT_DOUBLE_EQ(s.Column("game_refused_time_gap_h")[0], 4);
}

TEST(EconomySession, TellsTheGamesRequestsFromTheOnFocusAttempts) {
    testsupport::TempDir dir;
    const std::string log = dir.File("engine.log");
    // A game-over request shows; the ad's overlay takes the focus and gives
    // it back, and that on-focus attempt is refused while the ad is still
    // flagged open. The player leaves and comes back: refused by the gap.
    // The next game request is refused by the gap too.
    std::ofstream(log) << "Wait game over\n"
                          "Ads:Norva ShowInterstitial invoked\n"
                          "Service:Norva OnApplicationFocus:hasFocus=False\n"
                          "Ads:Norva HandleOnInterstitialAdOpening event received\n"
                          "Service:Norva OnApplicationFocus:hasFocus=True\n"
                          "Ads:Norva HandleOnInterstitialAdClosed event received\n"
                          "Ads:Norva Couldn't start inters Ads :'OpenAdsOrInterstitialOpened:True\n"
                          "Service:Norva OnApplicationFocus:hasFocus=False\n"
                          "Service:Norva OnApplicationFocus:hasFocus=True\n"
                          "Ads:Norva Couldn't start inters Ads : Time gap invalid 5 < interstitial_time_gap=30)\n"
                          "Wait game over\n"
                          "Ads:Norva Couldn't start inters Ads : Time gap invalid 9 < interstitial_time_gap=30)\n"
                          // Away again; the game shows an ad meanwhile, whose
                          // focus comes back before the player's.
                          "Service:Norva OnApplicationFocus:hasFocus=False\n"
                          "Ads:Norva ShowInterstitial invoked\n"
                          "Service:Norva OnApplicationFocus:hasFocus=False\n"
                          "Service:Norva OnApplicationFocus:hasFocus=True\n"
                          "Ads:Norva HandleOnInterstitialAdClosed event received\n"
                          "Ads:Norva Couldn't start inters Ads :'OpenAdsOrInterstitialOpened:True\n"
                          "Service:Norva OnApplicationFocus:hasFocus=True\n"
                          "Ads:Norva ShowInterstitial invoked\n";
    // The events file is never written, so the requests come from the log alone. In its last
    // stretch two focus losses are open at once; the first return belongs to the ad and the second
    // to the player, so the flag refusal goes to AdReturn and the final show to PlayerReturn.
    const sim::SessionRecord r = sim::ReadSession(dir.File("none.jsonl"), log, 60);
    // Finds a rule's index by its key, because Refused takes an index; -1 means there is no such
    // rule.
    auto rule = [](const char* key) {
        for (int i = 0; i < sim::kRefusalRules; ++i)
            if (std::string(sim::RefusalRules()[static_cast<size_t>(i)].key) == key) return i;
        return -1;
    };
    // Expected totals per source. The game asks three times: a show, a gap refusal and the show
    // made while the player is away, hence 3 requests and 1 time_gap.
    const struct {
        sim::RequestSource source;
        int64_t requests, adOpened, timeGap;
    } cases[] = {
        {sim::RequestSource::Game, 3, 0, 1},
        {sim::RequestSource::AdReturn, 2, 2, 0},
        {sim::RequestSource::PlayerReturn, 2, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.Requests(c.source), c.requests) << static_cast<int>(c.source);
        EXPECT_EQ(r.Refused(c.source, rule("ad_opened")), c.adOpened) << static_cast<int>(c.source);
        EXPECT_EQ(r.Refused(c.source, rule("time_gap")), c.timeGap) << static_cast<int>(c.source);
    }
}

TEST(AdEconomy, AgreesWithAHeadlessAutoplayRunOfTheSameSeed) {
    json::JsonValue figures;
    std::string err;
    // With breaks away from the app, so on-focus attempts happen too.
    ASSERT_EQ(Economy({"--players", "1", "--minutes", "5", "--seed", "3", "--away-every", "1.5"}, figures, err), 0) << err;

    testsupport::TempDir dir;
    const std::string data = dir.File("data");
    // The same session as a child process: 5 minutes are 300 seconds, 1.5 minutes between breaks
    // are 90, and GameSeed(3, 0) derives the game's seed from seed 3 and player index 0.
    const int status = process::RunToEnd({BP_GAME_BINARY, "--headless", "--autoplay", "--seconds", "300", "--seed",
                                          std::to_string(sim::GameSeed(3, 0)), "--data-dir", data, "--log",
                                          dir.File("engine.log"), "--away-every", "90", "--away-for", "60"},
                                         dir.File("out.txt"));
    ASSERT_EQ(status, 0) << Read(dir.File("out.txt"));
    const std::string events = Read(data + "/events.jsonl"), log = Read(dir.File("engine.log"));
    const int shows = Lines(log, {"ShowInterstitial invoked"});
    const int focusAttempts = Lines(log, {"OnApplicationFocus:hasFocus=True"});
    // Matches af_ad_view events whose parameter list opens with the ad type. A show with a
    // placement in front of it doesn't match, which leaves the on-focus ones.
    const int focusShows =
        Lines(events, {"\"name\":\"af_ad_view\",\"params\":[{\"name\":\"af_adrev_ad_type\",\"type\":\"text\","
                       "\"value\":\"show_interstitial\"}]"});
    const int banners = Lines(events, {"\"ad_revenue\"", "\"ad_type\",\"type\":\"text\",\"value\":\"banner\""});
    // The closing quote keeps "score_avg" from matching, so a post_score event with the average
    // isn't counted as another game.
    const int games = Lines(events, {"\"name\":\"post_score\"", "\"name\":\"score\""});
    const int gapRefusals = Lines(log, {"Couldn't start inters Ads : Time gap invalid"});
    const int flagRefusals = Lines(log, {"Couldn't start inters Ads :'OpenAdsOrInterstitialOpened:True"});
    // These guards keep the comparisons of shows and games below from passing as 0 against 0.
    ASSERT_GT(shows, 0) << "five minutes of autoplay end a game and show its interstitial";
    ASSERT_GT(games, 0);
    ASSERT_GT(focusAttempts, 2);

    // One player for 5 minutes gives a factor of 12, so a single event in the run is 12 per hour
    // in the report.
    const double perHour = 60.0 / 5;
    EXPECT_DOUBLE_EQ(Value(figures, "interstitials_per_hour"), shows * perHour);
    EXPECT_DOUBLE_EQ(Value(figures, "on_focus_per_hour"), focusShows * perHour);
    EXPECT_DOUBLE_EQ(Value(figures, "banners_per_hour"), banners * perHour);
    EXPECT_DOUBLE_EQ(Value(figures, "games_per_hour"), games * perHour);
    // Every refusal line is counted once, under the request it ended.
    auto sources = [&](const std::string& rule) {
        return Value(figures, "game_refused_" + rule + "_per_hour") +
               Value(figures, "ad_return_refused_" + rule + "_per_hour") +
               Value(figures, "player_return_refused_" + rule + "_per_hour");
    };
    EXPECT_DOUBLE_EQ(sources("time_gap"), gapRefusals * perHour);
    EXPECT_DOUBLE_EQ(sources("ad_opened"), flagRefusals * perHour);
    // Each show's own focus loss starts one on-focus attempt.
    EXPECT_DOUBLE_EQ(Value(figures, "ad_return_requests_per_hour"), shows * perHour);
}

TEST(AdEconomy, SameFiguresForAnyNumberOfParallelSessions) {
    testsupport::TempDir dir;
    const std::string b = dir.File("b.json");
    std::ofstream(b) << R"({"interstitial_time_gap": "400"})";
    std::string first;
    // First one thread, then three; the figures must not depend on how the sessions are spread
    // over them.
    for (const char* threads : {"1", "3"}) {
        json::JsonValue figures;
        std::string err;
        ASSERT_EQ(Economy({"--players", "2", "--minutes", "3", "--compare", b, "--threads", threads}, figures, err), 0)
            << err;
        const std::string dump = figures.Dump();
        // Two reports without figures would match each other, so a known metric is required first.
        EXPECT_NE(dump.find("\"interstitials_per_hour\""), std::string::npos) << dump;
        if (first.empty()) {
            first = dump;
        } else {
            EXPECT_EQ(dump, first);
        }
    }
}
