/*
 * Reads the "admob" JSON section into a SimAdConfig. FromJson walks the members and hands most
 * values to small readers, which check a value and then store it. A reader that refuses a value
 * writes a message and returns false, and the first false ends the whole parse with no config.
 * Nothing half read therefore reaches the caller, even though the readers fill their targets as
 * they go.
 */
#include "platform/admob/sim_ad_config.h"

#include <algorithm>
#include <string_view>

namespace admob {

// These names are also the keys accepted under "formats", because FromJson finds a format by
// comparing against them. Changing one changes what a settings file must contain.
const char* SimFormatName(SimFormat format) {
    switch (format) {
        case SimFormat::Banner: return "banner";
        case SimFormat::NativeBanner: return "native_banner";
        case SimFormat::Interstitial: return "interstitial";
        case SimFormat::AppOpen: return "app_open";
        case SimFormat::Rewarded: return "rewarded";
    }
    return "";
}

namespace {

// The result is false in every case, so a reader can report and fail in one return statement. With
// a null `error` the text is dropped and the failure still counts.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

bool ReadSeconds(const json::JsonValue& v, const std::string& where, double max, double& out, std::string* error) {
    if (!v.IsNumber()) return Fail(error, where + " must be a number of seconds");
    const double d = v.AsDouble();
    // Written as a negated range so that NaN, which fails every comparison, is refused too. Both
    // ends are allowed, and `out` keeps its old value on failure.
    if (!(d >= 0 && d <= max)) return Fail(error, where + " must be between 0 and " + std::to_string(static_cast<int>(max)));
    out = d;
    return true;
}

bool ReadRate(const json::JsonValue& v, const std::string& where, double& out, std::string* error) {
    if (!v.IsNumber()) return Fail(error, where + " must be a number");
    const double d = v.AsDouble();
    if (!(d >= 0 && d <= 1)) return Fail(error, where + " must be between 0 and 1");
    out = d;
    return true;
}

bool ReadPrecision(const json::JsonValue& v, const std::string& where, PrecisionType& out, std::string* error) {
    static const std::pair<std::string_view, PrecisionType> kNames[] = {
        {"unknown", PrecisionType::Unknown},
        {"estimated", PrecisionType::Estimated},
        {"publisher_provided", PrecisionType::PublisherProvided},
        {"precise", PrecisionType::Precise},
    };
    // A value that is not a string skips the search and gets the same message as an unknown word.
    // The match is exact, so "Precise" is refused.
    if (v.IsString())
        for (const auto& [name, p] : kNames)
            if (v.AsString() == name) {
                out = p;
                return true;
            }
    return Fail(error, where + " must be one of unknown, estimated, publisher_provided, precise");
}

// Appends one outcome per entry, in order: ["fill", "no_fill", 2] becomes {true, 0}, {false, 3},
// {false, 2}. Entries before a bad one stay in `out`, which does no harm because FromJson then
// drops the whole config.
bool ReadOutcomes(const json::JsonValue& v, const std::string& where, std::vector<SimOutcome>& out,
                  std::string* error) {
    if (!v.IsArray()) return Fail(error, where + " must be an array");
    if (v.Size() > 10000) return Fail(error, where + " is too long");
    for (size_t i = 0; i < v.Size(); ++i) {
        const json::JsonValue& o = v[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (o.IsString() && o.AsString() == "fill") {
            out.push_back({true, 0});
        } else if (o.IsString() && o.AsString() == "no_fill") {
            // The word is shorthand for error code 3; writing the number 3 stores the same
            // outcome.
            out.push_back({false, 3});
        } else if (o.IsNumber() && o.IsInteger() && o.AsInt(-1) >= 0 && o.AsInt(-1) <= 99) {
            out.push_back({false, o.AsInt()});
        } else {
            return Fail(error, at + " must be \"fill\", \"no_fill\" or an error code 0-99");
        }
    }
    return true;
}

using Warn = std::function<void(const std::string&)>;

// The caller picks the strictness: without a `warn` function an unknown member is an error, with
// one it is reported and true lets the loop go on.
bool Unknown(const std::string& at, std::string* error, const Warn& warn) {
    if (!warn) return Fail(error, at + " is not a known member");
    warn("unknown setting \"" + at + "\" ignored");
    return true;
}

bool ReadFormat(const json::JsonValue& v, const std::string& where, SimFormatConfig& f, std::string* error,
                const Warn& warn) {
    if (!v.IsObject()) return Fail(error, where + " must be an object");
    for (size_t i = 0; i < v.Size(); ++i) {
        // Keys and items are parallel lists, so the same index gives a member's name and its
        // value.
        const std::string& key = v.Keys()[i];
        const json::JsonValue& m = v.Items()[i];
        const std::string at = where + "." + key;
        bool ok = true;
        if (key == "load_delay") {
            ok = ReadSeconds(m, at, 3600, f.loadDelaySeconds, error);
        } else if (key == "fill_rate") {
            ok = ReadRate(m, at, f.fillRate, error);
        } else if (key == "show_fail_rate") {
            ok = ReadRate(m, at, f.showFailRate, error);
        } else if (key == "outcomes") {
            ok = ReadOutcomes(m, at, f.outcomes, error);
        } else if (key == "value_micros") {
            if (!m.IsNumber() || !m.IsInteger() || m.AsInt64(-1) < 0 || m.AsInt64(-1) > 1000000000)
                ok = Fail(error, at + " must be a whole number of micro-units from 0 to 1000000000");
            else
                f.valueMicros = m.AsInt64();
        } else if (key == "precision") {
            ok = ReadPrecision(m, at, f.precision, error);
        } else {
            ok = Unknown(at, error, warn);
        }
        // Stops at the first bad member, so the message in `error` is about that one and is not
        // overwritten by a later failure.
        if (!ok) return false;
    }
    return true;
}

}  // namespace

std::optional<SimAdConfig> SimAdConfig::FromJson(const json::JsonValue& section, std::string* error,
                                                  const std::function<void(const std::string&)>& warn) {
    // Starts from the struct's defaults, so a member left out of the section keeps its default and
    // an empty object is valid.
    SimAdConfig c;
    const std::string root = "admob";
    if (!section.IsObject()) {
        Fail(error, root + " must be an object");
        return std::nullopt;
    }
    for (size_t i = 0; i < section.Size(); ++i) {
        const std::string& key = section.Keys()[i];
        const json::JsonValue& m = section.Items()[i];
        const std::string at = root + "." + key;
        bool ok = true;
        if (key == "init_delay") {
            ok = ReadSeconds(m, at, 3600, c.initDelaySeconds, error);
        } else if (key == "ad_duration") {
            ok = ReadSeconds(m, at, 600, c.adDurationSeconds, error);
            // ReadSeconds only enforces 0 to 600, so 0.3 gets through it and is refused here.
            // Testing `ok` first keeps the reader's own message when it has already failed.
            if (ok && c.adDurationSeconds < 0.5) ok = Fail(error, at + " must be at least 0.5");
        } else if (key == "reward_after") {
            ok = ReadSeconds(m, at, 600, c.rewardAfterSeconds, error);
        } else if (key == "reward") {
            // A value of another type becomes an empty string, which matches neither word and so
            // fails with the same message.
            const std::string s = m.IsString() ? m.AsString() : std::string();
            if (s != "earned" && s != "closed_early") ok = Fail(error, at + " must be \"earned\" or \"closed_early\"");
            else c.rewardClosedEarly = s == "closed_early";
        } else if (key == "currency") {
            const std::string s = m.AsString();
            // Exactly three letters from A to Z: "USD" passes, "usd" and "EURO" do not. Only the
            // form is checked, not whether such a currency exists.
            const bool letters = s.size() == 3 && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
            if (!letters) ok = Fail(error, at + " must be a three-letter upper-case currency code");
            else c.currency = s;
        } else if (key == "adapter") {
            const std::string s = m.AsString();
            if (!m.IsString() || s.empty() || s.size() > 200) ok = Fail(error, at + " must be a non-empty class name");
            else c.adapterClassName = s;
        } else if (key == "seed") {
            // Negative numbers are refused before the cast, which would otherwise wrap them to
            // huge unsigned seeds.
            if (!m.IsNumber() || !m.IsInteger() || m.AsInt64(-1) < 0) ok = Fail(error, at + " must be a whole number >= 0");
            else c.seed = static_cast<uint64_t>(m.AsInt64());
        } else if (key == "formats") {
            if (!m.IsObject()) {
                ok = Fail(error, at + " must be an object");
            } else {
                // Having `ok` in the condition ends the loop at the first bad format, and the
                // check after the chain then ends the parse.
                for (size_t j = 0; ok && j < m.Size(); ++j) {
                    const std::string& name = m.Keys()[j];
                    int found = -1;
                    // The index found is the format's enum value and picks its slot in `formats`;
                    // -1 means no name matched.
                    for (int f = 0; f < kSimFormatCount; ++f)
                        if (name == SimFormatName(static_cast<SimFormat>(f))) found = f;
                    if (found < 0)
                        ok = Fail(error, at + "." + name +
                                             " is not a format (banner, native_banner, interstitial, app_open, rewarded)");
                    else
                        ok = ReadFormat(m.Items()[j], at + "." + name, c.formats[found], error, warn);
                }
            }
        } else {
            ok = Unknown(at, error, warn);
        }
        if (!ok) return std::nullopt;
    }
    return c;
}

}  // namespace admob
