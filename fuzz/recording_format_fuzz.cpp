// fuzz-deps: bp_json src/app/recording_format.cpp src/app/cli_options.cpp
#include <cmath>
#include <cstdint>
#include <string>

#include "app/cli_options.h"
#include "app/recording_format.h"

namespace {
bool SamePrefs(const app::RecordingFormat::Prefs& a, const app::RecordingFormat::Prefs& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const engine::PrefValue& x = a[i].second;
        const engine::PrefValue& y = b[i].second;
        if (a[i].first != b[i].first || x.type != y.type) return false;
        if (x.type == engine::PrefValue::Type::Int && x.intValue != y.intValue) return false;
        if (x.type == engine::PrefValue::Type::String && x.stringValue != y.stringValue) return false;
        if (x.type == engine::PrefValue::Type::Float && std::isfinite(x.floatValue) && x.floatValue != y.floatValue)
            return false;
    }
    return true;
}
}  // namespace

// A script's header as a recording or a scenario writes it: the launch
// arguments and the stored settings.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::RecordingFormat::Header header;
    app::ScenarioError error;
    if (!app::RecordingFormat::ReadHeader(text, header, error)) {
        if (error.line <= 0 || error.reason.empty()) __builtin_trap();  // a refusal names its line
        return 0;
    }
    // What a recording writes of what it read reads back the same.
    if (header.prefs) {
        app::RecordingFormat::Header again;
        if (!app::RecordingFormat::ReadHeader(app::RecordingFormat::PrefsLine(*header.prefs) + "\n", again, error) ||
            !again.prefs || !SamePrefs(*header.prefs, *again.prefs))
            __builtin_trap();
    }
    for (const std::string& word : header.args) {
        const auto split = app::RecordingFormat::SplitWords(app::RecordingFormat::QuoteWord(word));
        if (split.size() != 1 || split[0] != word) __builtin_trap();
    }
    app::CliOptions options;
    std::string bad;
    (void)app::RecordingFormat::Apply(header, "scripts/x.scn", options, bad);
    return 0;
}
