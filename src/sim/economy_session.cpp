#include "sim/economy_session.h"

#include <algorithm>
#include <fstream>
#include <string_view>

#include "platform/json/json_value.h"

namespace sim {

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

const json::JsonValue* Param(const json::JsonValue& event, std::string_view name) {
    const json::JsonValue& params = event.Get("params");
    if (!params.IsArray()) return nullptr;
    for (size_t i = 0; i < params.Size(); ++i) {
        const json::JsonValue& p = params.Items()[i];
        if (p.IsObject() && p.Get("name").IsString() && p.Get("name").AsString() == name) return &p.Get("value");
    }
    return nullptr;
}

std::string TextParam(const json::JsonValue& event, std::string_view name) {
    const json::JsonValue* v = Param(event, name);
    return v && v->IsString() ? v->AsString() : std::string();
}

void CountEvent(const json::JsonValue& e, SessionRecord& r) {
    const std::string service = e.Get("service").IsString() ? e.Get("service").AsString() : "";
    const std::string kind = e.Get("kind").IsString() ? e.Get("kind").AsString() : "";
    const std::string name = e.Get("name").IsString() ? e.Get("name").AsString() : "";
    if (service == "firebase_analytics" && kind == "event" && name == "post_score") {
        if (const json::JsonValue* score = Param(e, "score"); score && score->IsNumber()) {
            ++r.games;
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
        const std::string type = TextParam(e, "ad_type");
        if (type == "banner" || type == "native_banner") ++r.banners;
        if (type == "interstitial") ++r.interstitialImpressions;
        if (type == "app_open") ++r.appOpen;
        if (type == "rewarded_video" || type == "rewarded") ++r.rewarded;
    }
}

void CountLogLine(std::string_view line, SessionRecord& r) {
    static constexpr std::string_view kRefused = "Couldn't start inters Ads :";
    static constexpr std::string_view kFocusFail = "Show inters fail :";
    const size_t refused = line.find(kRefused), focus = line.find(kFocusFail);
    if (refused == std::string_view::npos && focus == std::string_view::npos) return;
    const bool onFocus = refused == std::string_view::npos;
    const std::string_view why = line.substr(onFocus ? focus + kFocusFail.size() : refused + kRefused.size());
    for (size_t i = 0; i < RefusalRules().size(); ++i) {
        const RefusalRule& rule = RefusalRules()[i];
        if (rule.onFocus == onFocus && why.find(rule.text) != std::string_view::npos) {
            ++r.refused[i];
            return;
        }
    }
}

}  // namespace

SessionRecord ReadSession(const std::string& eventsFile, const std::string& logFile, double minutes) {
    SessionRecord r;
    r.minutes = minutes;
    // A long session's log has rotated: its older part comes first.
    for (const std::string& file : {eventsFile + ".1", eventsFile}) {
        std::ifstream events(file, std::ios::binary);
        for (std::string line; std::getline(events, line);) {
            const auto e = json::JsonValue::Parse(line);
            if (!e || !e->IsObject()) {
                r.unreadLines += !line.empty();
                continue;
            }
            CountEvent(*e, r);
        }
    }
    std::ifstream log(logFile, std::ios::binary);
    for (std::string line; std::getline(log, line);) CountLogLine(line, r);
    return r;
}

Sample EconomySample(const std::vector<SessionRecord>& players) {
    Sample s;
    s.size = static_cast<int64_t>(players.size());
    auto add = [&](const std::string& name, auto value) {
        std::vector<double>& column = s.columns[name];
        for (const SessionRecord& p : players) column.push_back(value(p));
    };
    auto perHour = [](const SessionRecord& p, double count) { return p.minutes > 0 ? count * 60.0 / p.minutes : 0; };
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
    for (size_t i = 0; i < RefusalRules().size(); ++i) {
        add(std::string("refused_") + RefusalRules()[i].key + "_h",
            [&](const SessionRecord& p) { return perHour(p, static_cast<double>(p.refused[i])); });
    }
    return s;
}

std::vector<Metric> EconomyMetrics() {
    // Per player-hour figures: a mean over the players of their rates.
    auto hourly = [](const char* what, const char* key, int decimals) {
        return MeanOf(std::string(what) + " per player-hour", std::string(key) + "_per_hour", std::string(key) + "_h",
                      decimals);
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
    metrics[4].hiddenWhenZero = true;  // on-focus shows
    metrics[7].hiddenWhenZero = true;  // rewarded videos: the game asks for none
    for (const RefusalRule& rule : RefusalRules()) {
        metrics.push_back(hourly((std::string("refusals (") + rule.name + ")").c_str(),
                                 (std::string("refused_") + rule.key).c_str(), 2));
        metrics.back().hiddenWhenZero = true;
    }
    return metrics;
}

}  // namespace sim
