/*
 * Reads and writes the comment lines that tell a launch how to replay a script. On the way in,
 * ReadHeader turns the text into a Header, and Apply then parses the header's arguments through
 * ParseCli and copies them into options the command line left unset. On the way out, ArgsLine and
 * PrefsLine build the same two lines, so a change to either side has to be matched on the other.
 * SplitWords and QuoteWord are one such pair, and so are ParsePrefs and PrefsLine.
 */
#include "app/recording_format.h"

#include <filesystem>
#include <sstream>

#include "platform/json/json_value.h"

namespace app {
namespace {
using json::JsonValue;

// A string of nothing but blanks comes back empty, which ReadHeader relies on to skip blank lines.
// Stripping \r lets files with Windows line ends match the markers.
std::string Trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Each setting is an object whose member name gives the type, tried in the order int, float,
// string. On failure `out` may already hold the earlier settings, so the caller passes a local and
// keeps it on success alone.
bool ParsePrefs(const std::string& text, RecordingFormat::Prefs& out, std::string& reason) {
    json::JsonError jsonError;
    auto doc = JsonValue::Parse(text, &jsonError);
    if (!doc || !doc->IsObject()) {
        reason = "the stored settings are not a JSON object";
        return false;
    }
    for (size_t i = 0; i < doc->Size(); ++i) {
        const std::string& key = doc->Keys()[i];
        const JsonValue& v = doc->Items()[i];
        engine::PrefValue p;
        // An "int" whose 64-bit and plain int readings differ is not taken here, so an oversized
        // number ends in the error below instead of being stored changed.
        if (const JsonValue* n = v.Find("int"); n && n->IsInteger() && n->AsInt64() == n->AsInt()) {
            p.type = engine::PrefValue::Type::Int;
            p.intValue = n->AsInt();
        } else if (const JsonValue* f = v.Find("float"); f && f->IsNumber()) {
            p.type = engine::PrefValue::Type::Float;
            p.floatValue = static_cast<float>(f->AsDouble());
        } else if (const JsonValue* s = v.Find("string"); s && s->IsString()) {
            p.type = engine::PrefValue::Type::String;
            p.stringValue = s->AsString();
        } else {
            reason = "the stored setting '" + key + "' is not {\"int\": N}, {\"float\": X} or {\"string\": S}";
            return false;
        }
        out.emplace_back(key, std::move(p));
    }
    return true;
}

// Falls back to the path as given when the system cannot resolve it. Normalising works on the text
// alone, so "/a/x/../b" becomes "/a/b" without a look at the disk.
std::string Absolute(const std::string& path) {
    std::error_code ec;
    auto abs = std::filesystem::absolute(path, ec);
    return ec ? path : abs.lexically_normal().string();
}
}  // namespace

// Goes through the whole text even though the header ends early, because the end line can be
// checked only once the last non-blank line is known.
bool RecordingFormat::ReadHeader(const std::string& text, Header& header, ScenarioError& error) {
    header = {};
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0, lastLineNo = 0;
    std::string lastLine;
    bool inHeader = true;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = Trimmed(raw);
        if (line.empty()) continue;
        lastLine = line;
        lastLineNo = lineNo;
        // The marker counts on the very first line alone; a blank line before it makes the text an
        // ordinary script, with no end line required.
        if (lineNo == 1 && line == kMarker) header.recording = true;
        if (!inHeader) continue;
        // The first line that is not a comment closes the header for good, so a later "# args:"
        // between commands has no effect.
        if (line[0] != '#') {
            inHeader = false;
        } else if (StartsWith(line, kArgs)) {
            // A second args line replaces the first; nothing is merged.
            header.args = SplitWords(line.substr(std::string(kArgs).size()));
            header.argsLine = lineNo;
        } else if (StartsWith(line, kPrefs)) {
            Prefs prefs;
            std::string reason;
            if (!ParsePrefs(line.substr(std::string(kPrefs).size()), prefs, reason)) {
                error = {lineNo, reason};
                return false;
            }
            header.prefs = std::move(prefs);
        }
    }
    if (header.recording && lastLine != kEnd) {
        error = {lastLineNo, std::string("the recording is cut short: its last line should be '") + kEnd + "'"};
        return false;
    }
    return true;
}

// Values already given on the command line win over the header. The stored settings are taken
// before the early return, so a header with settings but no arguments still counts.
bool RecordingFormat::Apply(const Header& header, const std::string& scriptPath, CliOptions& options, std::string& error) {
    if (header.prefs && !options.startPrefs) options.startPrefs = header.prefs;
    if (header.args.empty()) return true;
    const std::string dir = std::filesystem::path(scriptPath).parent_path().string();
    // The first word fills the place of the program name in argv.
    std::vector<std::string> words{"blockpuzzle"};
    for (std::string w : header.args) {
        // The search goes on after the inserted folder, so a folder name that itself contains
        // "@DIR@" cannot loop for ever. With the script "runs/a.txt", "@DIR@/cfg.json" becomes
        // "runs/cfg.json"; a script path without a folder gives "./cfg.json".
        for (size_t at = w.find("@DIR@"); at != std::string::npos; at = w.find("@DIR@", at + dir.size()))
            w.replace(at, 5, dir.empty() ? "." : dir);
        words.push_back(std::move(w));
    }
    // These pointers borrow from `words`, which must stay unchanged until ParseCli returns.
    std::vector<const char*> argv;
    for (auto& w : words) argv.push_back(w.c_str());
    auto given = ParseCli(static_cast<int>(argv.size()), argv.data(), error);
    if (!given) return false;
    // Seed and size carry their own "given" flags, since no number could stand for "not set"; the
    // two sources below use the empty string for that.
    if (!options.seedGiven && given->seedGiven) {
        options.seed = given->seed;
        options.seedGiven = true;
    }
    if (!options.sizeGiven && given->sizeGiven) {
        options.width = given->width;
        options.height = given->height;
        options.sizeGiven = true;
    }
    if (options.services.empty()) options.services = given->services;
    if (options.remoteConfig.empty()) options.remoteConfig = given->remoteConfig;
    return true;
}

// Seed 7 with 540 by 960 gives "# args: --seed 7 --size 540x960". File paths are written absolute
// so a replay does not depend on the folder it is started from.
std::string RecordingFormat::ArgsLine(uint64_t seed, int width, int height, const CliOptions& options) {
    std::string line = std::string(kArgs) + " --seed " + std::to_string(seed) + " --size " + std::to_string(width) + "x" +
                       std::to_string(height);
    if (!options.services.empty()) line += " --services " + QuoteWord(Absolute(options.services));
    if (!options.remoteConfig.empty()) {
        const std::string& src = options.remoteConfig;
        // A web address is kept as it is; treated as a path it would get the current folder put in
        // front.
        const bool address = StartsWith(src, "http://") || StartsWith(src, "https://");
        line += " --remote-config " + QuoteWord(address ? src : Absolute(src));
    }
    return line;
}

// The type is written next to each value because a bare JSON number would not tell a stored int 1
// from a stored float 1.
std::string RecordingFormat::PrefsLine(const Prefs& prefs) {
    JsonValue o = JsonValue::Object();
    for (const auto& [key, v] : prefs) {
        JsonValue typed = JsonValue::Object();
        switch (v.type) {
            case engine::PrefValue::Type::Int: typed.Set("int", JsonValue::Number(static_cast<int64_t>(v.intValue))); break;
            case engine::PrefValue::Type::Float: typed.Set("float", JsonValue::Number(static_cast<double>(v.floatValue))); break;
            case engine::PrefValue::Type::String: typed.Set("string", JsonValue::String(v.stringValue)); break;
        }
        o.Set(key, typed);
    }
    return std::string(kPrefs) + " " + o.Dump();
}

// `inWord` is kept apart from the word's text so that "" yields an empty word instead of nothing.
// Quotes may open inside a word: a"b c"d gives one word, ab cd. A quote left open runs to the end
// of the text without an error.
std::vector<std::string> RecordingFormat::SplitWords(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // A backslash escapes only inside quotes, where the next character is taken literally;
            // one that ends the text stays as a plain backslash.
            if (c == '\\' && i + 1 < text.size()) {
                word += text[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord) out.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) out.push_back(word);
    return out;
}

// Gives text that SplitWords reads back as one word. An empty word must be quoted or it would
// vanish, and a word with a backslash is quoted with the backslash doubled: C:\a becomes "C:\\a".
std::string RecordingFormat::QuoteWord(const std::string& word) {
    if (!word.empty() && word.find_first_of(" \t\r\"\\#") == std::string::npos) return word;
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace app
