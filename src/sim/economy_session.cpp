/*
 * Turns the files a played session leaves behind into counts, then into per-player figures ready
 * for comparison. ReadSession feeds event lines to CountEvent and engine log lines to a LogReader,
 * both adding to one SessionRecord: events give games, shows and revenue, the log gives requests
 * and refusals. EconomySample spreads the records into named columns, and EconomyMetrics refers to
 * those columns by name. RefusalRules ties the stages together, because a rule's position picks
 * its counter and its key becomes part of the column and metric names.
 */
#include "sim/economy_session.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/json/json_value.h"

namespace sim {

// Order matters twice: the first rule whose text matches wins, and the position is the index into
// SessionRecord::refused. Changing a key also renames the columns and metrics built from it.
const std::array<RefusalRule, kRefusalRules>& RefusalRules() {
    static const std::array<RefusalRule, kRefusalRules> rules = {{
        {"no_ads", "NoAds", "NoAds=true", false},
        {"not_fetched", "remote config not fetched", "RemoteConfig not Fetched", false},
        {"banner_opened", "BannerOpened", "'BannerOpened:True", false},
        {"ad_opened", "OpenAdsOrInterstitialOpened", "'OpenAdsOrInterstitialOpened:True", false},
        {"video_opened", "VideoOpened", "'VideoOpened:True", false},
        {"app_leaving", "AppLeaving", "'AppLeaving:True", false},
        {"level", "start level", "Level condition not valid", false},
        {"time_gap", "time gap", "Time gap invalid", false},
        {"no_ad_ready", "no ad ready", "No ads ready", false},
        {"focus_disposed", "on focus: ads disposed", "Dispose all ads", true},
        {"focus_kernel", "on focus: kernel not ready", "Kernel not ready", true},
        {"focus_too_soon", "on focus: too soon", "Time too soon", true},
        {"focus_vetoed", "on focus: vetoed", "OnApplicationFocusValid is False", true},
        {"focus_away_too_long", "on focus: away too long", "_applicationOutTime too long", true},
    }};
    return rules;
}

namespace {

// Column and key prefixes and row names of the request sources.
constexpr const char* kSourcePrefixes[kRequestSources] = {"game_", "ad_return_", "player_return_"};
// These rows follow the order of kSourcePrefixes, since EconomyMetrics uses one source number for
// all three arrays; 0 is the game's own requests.
constexpr const char* kSourceNames[kRequestSources] = {
    "interstitial requests by the game", "on-focus attempts an ad's own focus loss starts",
    "on-focus attempts on the player's return"};
constexpr const char* kSourceShort[kRequestSources] = {"game requests", "ad-started attempts", "on-return attempts"};

// Scans the list of name and value objects and takes the first match. The result points into
// `event`, so it lasts only as long as the event does; nullptr means no such parameter.
const json::JsonValue* Param(const json::JsonValue& event, std::string_view name) {
    const json::JsonValue& params = event.Get("params");
    if (!params.IsArray()) return nullptr;
    for (size_t i = 0; i < params.Size(); ++i) {
        const json::JsonValue& p = params.Items()[i];
        if (p.IsObject() && p.Get("name").IsString() && p.Get("name").AsString() == name) return &p.Get("value");
    }
    return nullptr;
}

// A missing or non-text parameter becomes an empty string, so the callers' comparisons simply
// fail.
std::string TextParam(const json::JsonValue& event, std::string_view name) {
    const json::JsonValue* v = Param(event, name);
    return v && v->IsString() ? v->AsString() : std::string();
}

// Fields that are missing or not text become empty and match no branch, so an unknown event
// changes nothing.
void CountEvent(const json::JsonValue& e, SessionRecord& r) {
    const std::string service = e.Get("service").IsString() ? e.Get("service").AsString() : "";
    const std::string kind = e.Get("kind").IsString() ? e.Get("kind").AsString() : "";
    const std::string name = e.Get("name").IsString() ? e.Get("name").AsString() : "";
    if (service == "firebase_analytics" && kind == "event" && name == "post_score") {
        if (const json::JsonValue* score = Param(e, "score"); score && score->IsNumber()) {
            ++r.games;
            // A negative score still counts as a game but adds 0, and the upper limit bounds what
            // one event can add to the sum.
            r.scoreSum += std::clamp<int64_t>(score->AsInt64(), 0, int64_t{1} << 40);
        }
    } else if (service == "appsflyer" && kind == "event" && name == "show_interstitial") {
        // Sent for every show; the analytics event may be refused early on.
        ++r.interstitials;
    } else if (service == "appsflyer" && kind == "event" && name == "af_ad_view") {
        // The on-focus show's ad view has its ad type alone; a placement's
        // show adds the placement, level and mode.
        const json::JsonValue& params = e.Get("params");
        r.onFocusShows += params.Size() == 1 && TextParam(e, "af_adrev_ad_type") == "show_interstitial";
    } else if (service == "appsflyer" && kind == "ad_revenue") {
        const json::JsonValue* revenue = Param(e, "revenue");
        // A hostile or broken figure pays nothing.
        if (revenue && revenue->IsNumber() && revenue->AsDouble() > 0 && revenue->AsDouble() < 1e6)
            r.revenue += revenue->AsDouble();
        // The impression is counted by its type even when the revenue figure above was turned
        // down.
        const std::string type = TextParam(e, "ad_type");
        if (type == "banner" || type == "native_banner") ++r.banners;
        if (type == "interstitial") ++r.interstitialImpressions;
        if (type == "app_open") ++r.appOpen;
        if (type == "rewarded_video" || type == "rewarded") ++r.rewarded;
    }
}

// Reads the engine log in order. Each interstitial request ends in one
// line: a show ("ShowInterstitial invoked") or a refusal. The on-focus
// attempt follows the return of the focus (0.1 s later) and is the next to
// end; every other request is the game's own. A focus loss while a
// full-screen ad of the app is up is that ad's own.
class LogReader {
public:
    // Keeps a reference, so the record must outlive the reader.
    explicit LogReader(SessionRecord& r) : r_(r) {}

    // Lines must arrive in log order, as each may depend on state left by earlier ones. Example:
    // an ad shows and sets adUp_, the focus loss pushes true, the close clears adUp_, and the
    // focus return pops true. The attempt that ends next is therefore an AdReturn, although the ad
    // is already closed by then.
    void Line(std::string_view line) {
        static constexpr std::string_view kRefused = "Couldn't start inters Ads :";
        static constexpr std::string_view kFocusFail = "Show inters fail :";
        if (Has(line, "OnApplicationFocus:hasFocus=False")) {
            // Losses nest: an ad may show while the player is away, and its
            // return comes before the player's.
            if (losses_.size() < kDeepest) losses_.push_back(adUp_);
            // An attempt that has not ended when the focus goes again is dropped, so the next
            // request is not credited to it.
            pending_.reset();
        } else if (Has(line, "OnApplicationFocus:hasFocus=True")) {
            // A return with no recorded loss counts as the player's.
            const bool toAd = !losses_.empty() && losses_.back();
            if (!losses_.empty()) losses_.pop_back();
            pending_ = toAd ? RequestSource::AdReturn : RequestSource::PlayerReturn;
        } else if (Has(line, "ShowInterstitial invoked")) {
            // The show closes the pending on-focus attempt if there is one, otherwise a request of
            // the game.
            End();
            adUp_ = true;
        } else if (Has(line, "HandleOnOpenAdsOpened")) {
            // An app-open ad takes the focus like an interstitial but answers no interstitial
            // request, so End is not called.
            adUp_ = true;
        } else if (Has(line, "HandleOnInterstitialAdClosed") || Has(line, "HandleOnOpenAdsClosed") ||
                   Has(line, "HandleRewardedAdClosed")) {
            adUp_ = false;
        } else if (const size_t at = line.find(kRefused); at != std::string_view::npos) {
            // Only the text after the marker is searched, so words earlier in the line cannot
            // match a rule.
            Refuse(End(), line.substr(at + kRefused.size()), false);
        } else if (const size_t focus = line.find(kFocusFail); focus != std::string_view::npos) {
            // Only the on-focus attempt has these rules.
            Refuse(End(RequestSource::PlayerReturn), line.substr(focus + kFocusFail.size()), true);
        }
    }

private:
    static bool Has(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

    // The source of the request that ends now, counted.
    RequestSource End(RequestSource otherwise = RequestSource::Game) {
        // A pending on-focus source takes precedence over `otherwise` and is used up here, so it
        // labels one request only.
        const RequestSource source = pending_.value_or(otherwise);
        pending_.reset();
        ++r_.requests[static_cast<size_t>(source)];
        return source;
    }

    // The request was already counted by End. A reason that matches no rule adds to no refusal
    // counter, so the refusals of a source can sum to less than its requests minus its shows.
    void Refuse(RequestSource source, std::string_view why, bool onFocus) {
        for (size_t i = 0; i < RefusalRules().size(); ++i) {
            const RefusalRule& rule = RefusalRules()[i];
            if (rule.onFocus == onFocus && why.find(rule.text) != std::string_view::npos) {
                ++r_.refused[static_cast<size_t>(source)][i];
                return;
            }
        }
    }

    // Bounds the list for a log whose losses are never followed by returns; deeper losses are not
    // recorded.
    static constexpr size_t kDeepest = 16;

    SessionRecord& r_;
    std::optional<RequestSource> pending_;
    bool adUp_ = false;
    std::vector<bool> losses_;  // per focus loss not yet returned: whether an ad of ours took it
};

}  // namespace

// A file that cannot be opened yields no lines, so its counts stay 0 and no error is reported.
SessionRecord ReadSession(const std::string& eventsFile, const std::string& logFile, double minutes) {
    SessionRecord r;
    r.minutes = minutes;
    // A long session's log has rotated: its older part comes first.
    for (const std::string& file : {eventsFile + ".1", eventsFile}) {
        std::ifstream events(file, std::ios::binary);
        for (std::string line; std::getline(events, line);) {
            const auto e = json::JsonValue::Parse(line);
            if (!e || !e->IsObject()) {
                // Blank lines are skipped without being counted as unread.
                r.unreadLines += !line.empty();
                continue;
            }
            CountEvent(*e, r);
        }
    }
    std::ifstream log(logFile, std::ios::binary);
    // One reader serves the whole log because focus and ad state carry over from line to line.
    LogReader reader(r);
    for (std::string line; std::getline(log, line);) reader.Line(line);
    return r;
}

// Every column holds one value per player in the order of `players`, so an index means the same
// player in all columns. Drawing players by index relies on this.
Sample EconomySample(const std::vector<SessionRecord>& players) {
    Sample s;
    s.size = static_cast<int64_t>(players.size());
    auto add = [&](const std::string& name, auto value) {
        // Adding a name twice would append a second set of values and make that column longer than
        // `size`, so names must be unique.
        std::vector<double>& column = s.columns[name];
        for (const SessionRecord& p : players) column.push_back(value(p));
    };
    // 3 shows in 90 minutes make 2 per hour; a session without minutes gives 0 instead of dividing
    // by zero.
    auto perHour = [](const SessionRecord& p, double count) { return p.minutes > 0 ? count * 60.0 / p.minutes : 0; };
    // The raw totals feed the ratio metrics, such as minutes per game; the columns ending in _h
    // feed the hourly means.
    add("minutes", [](const SessionRecord& p) { return p.minutes; });
    add("games", [](const SessionRecord& p) { return static_cast<double>(p.games); });
    add("score", [](const SessionRecord& p) { return static_cast<double>(p.scoreSum); });
    add("games_h", [&](const SessionRecord& p) { return perHour(p, static_cast<double>(p.games)); });
    add("interstitials_h", [&](const SessionRecord& p) { return perHour(p, static_cast<double>(p.interstitials)); });
    add("on_focus_h", [&](const SessionRecord& p) { return perHour(p, static_cast<double>(p.onFocusShows)); });
    add("banners_h", [&](const SessionRecord& p) { return perHour(p, static_cast<double>(p.banners)); });
    add("app_open_h", [&](const SessionRecord& p) { return perHour(p, static_cast<double>(p.appOpen)); });
    add("rewarded_h", [&](const SessionRecord& p) { return perHour(p, static_cast<double>(p.rewarded)); });
    add("revenue_h", [&](const SessionRecord& p) { return perHour(p, p.revenue); });
    for (int source = 0; source < kRequestSources; ++source) {
        const std::string prefix = kSourcePrefixes[source];
        add(prefix + "requests_h",
            [&](const SessionRecord& p) { return perHour(p, static_cast<double>(p.requests[source])); });
        // Columns are made for every pairing of source and rule. Those of the focus rules under
        // the game source stay 0, because Refuse receives such rules only with an on-focus source;
        // EconomyMetrics leaves them out.
        for (size_t i = 0; i < RefusalRules().size(); ++i) {
            // Capturing source and i by reference works because `add` runs the lambda before it
            // returns.
            add(prefix + "refused_" + RefusalRules()[i].key + "_h",
                [&](const SessionRecord& p) { return perHour(p, static_cast<double>(p.refused[source][i])); });
        }
    }
    return s;
}

std::vector<Metric> EconomyMetrics() {
    // Per player-hour figures: a mean over the players of their rates.
    auto hourly = [](const std::string& what, const std::string& key, int decimals) {
        // "games" becomes the metric key games_per_hour and reads the column games_h, so the key
        // passed in must be a column name of EconomySample without its _h.
        return MeanOf(what + " per player-hour", key + "_per_hour", key + "_h", decimals);
    };
    std::vector<Metric> metrics = {
        hourly("games", "games", 2),
        RatioOf("minutes per game", "minutes_per_game", "minutes", "games", 2),
        RatioOf("mean score", "score_mean", "score", "games", 1),
        hourly("interstitials shown", "interstitials", 2),
        hourly("on-focus shows", "on_focus", 2),
        hourly("banner impressions", "banners", 2),
        hourly("app-open ads", "app_open", 2),
        hourly("rewarded videos", "rewarded", 2),
        hourly("revenue", "revenue", 5),
    };
    // These positions count rows in the list above; inserting or moving a row there means
    // adjusting both.
    metrics[4].hiddenWhenZero = true;  // on-focus shows
    metrics[7].hiddenWhenZero = true;  // rewarded videos: the game asks for none
    for (int source = 0; source < kRequestSources; ++source) {
        const std::string prefix = kSourcePrefixes[source];
        metrics.push_back(hourly(kSourceNames[source], prefix + "requests", 2));
        // Requests by the game stay visible even at 0, while the on-focus sources appear only when
        // they have something to show.
        metrics.back().hiddenWhenZero = source != 0;
        for (const RefusalRule& rule : RefusalRules()) {
            // The focus rules refuse on-focus attempts only.
            if (rule.onFocus && source == 0) continue;
            // Source 1 with the rule ad_opened gives the key ad_return_refused_ad_opened_per_hour,
            // read from ad_return_refused_ad_opened_h.
            metrics.push_back(hourly(std::string(kSourceShort[source]) + " refused (" + rule.name + ")",
                                     prefix + "refused_" + rule.key, 2));
            metrics.back().hiddenWhenZero = true;
        }
    }
    return metrics;
}

// These are metric keys written out by hand and must equal the ones EconomyMetrics assembles; a
// changed prefix or rule key has to be repeated here.
std::vector<std::string> EconomyTogether() {
    return {"interstitials_per_hour", "revenue_per_hour", "ad_return_requests_per_hour",
            "ad_return_refused_ad_opened_per_hour"};
}

}  // namespace sim
