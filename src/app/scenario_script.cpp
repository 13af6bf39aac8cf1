/*
 * Turns script text into commands, one per line, and refuses a script that is malformed or could
 * run too long. Each line is cut at `#`, split into words and matched by its first word; a word
 * not matched here goes to ParseSdkCommand. Both whole-script parsers feed their commands to a
 * ScriptBudget as they read, so the line that passes a bound is the one reported. ScenarioScript
 * drops the commands after that check and parses the lines again in ForEach, which counts no
 * budget.
 */
#include "app/scenario_script.h"

#include "app/scenario_sdk_commands.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include "game/rules/types.h"
#include "platform/engine/keys.h"
#include "platform/engine/number_text.h"

namespace app {
namespace {
// Splits on runs of whitespace, so tabs, indentation and the carriage return of a Windows line
// ending vanish, and no word in the result is empty.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}
bool ToInt(const std::string& s, int& out) {
    // from_chars stops at the first character it cannot use, so the end pointer has to be compared
    // as well: `12x` is refused, as are `+3` and a number too large for int, while `-3` passes.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}
bool KnownTapName(const std::string& name) {
    static const char* fixed[] = {"pause", "pause_icon", "sound_icon", "resume", "restart", "home", "sound", "exit",
                                  "rate_app", "privacy", "home_hide", "home_start", "try_again", "rate", "star1", "star2",
                                  "star3", "star4", "star5", "rate_submit", "rate_close", "more_app_close", "more_app_big",
                                  "ad_close"};
    for (const char* f : fixed)
        if (name == f) return true;
    for (const char* prefix : {"more_app_small", "list_icon"}) {
        const std::string p = prefix;
        // The prefix needs at least one digit after it and nothing else: `list_icon12` passes,
        // `list_icon` and `list_icon1a` do not.
        if (name.size() > p.size() && name.compare(0, p.size(), p) == 0 &&
            name.find_first_not_of("0123456789", p.size()) == std::string::npos)
            return true;
    }
    return false;
}
bool ToDouble(const std::string& s, double& out) {
    auto r = engine::NumberText::ParseDouble(s.data(), s.data() + s.size(), out);
    // Infinity and NaN are refused here, since a NaN would slip past a range check such as
    // `c.seconds < 0`.
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty() && std::isfinite(out);
}

// One line: false with the reason when it is bad; `c.line` stays 0 for a
// line with no command (blank, a comment).
bool ParseLine(const std::string& raw, int lineNo, ScenarioCommand& c, ScenarioError& error) {
    auto fail = [&](const std::string& reason) {
        error = {lineNo, reason};
        return false;
    };
    {
        // The cut comes before the split, so a `#` inside an argument also starts a comment: `tap
        // home#2` reads as `tap home`.
        const auto hash = raw.find('#');
        const std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
        auto w = Words(line);
        if (w.empty()) return true;
        c.line = lineNo;
        const std::string& cmd = w[0];
        const size_t n = w.size() - 1;
        auto want = [&](size_t k) { return n == k; };
        if (cmd == "wait") {
            c.kind = ScenarioCommand::Kind::Wait;
            if (!want(1) || !ToDouble(w[1], c.seconds) || c.seconds < 0) return fail("wait takes a number of seconds");
        } else if (cmd == "frames") {
            c.kind = ScenarioCommand::Kind::Frames;
            if (!want(1) || !ToInt(w[1], c.count) || c.count < 0) return fail("frames takes a whole number");
        } else if (cmd == "down" || cmd == "move") {
            c.kind = cmd == "down" ? ScenarioCommand::Kind::Down : ScenarioCommand::Kind::Move;
            double x, y;
            if (!want(2) || !ToDouble(w[1], x) || !ToDouble(w[2], y)) return fail(cmd + " takes X Y in world units");
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        } else if (cmd == "up" || cmd == "back" || cmd == "background" || cmd == "foreground" || cmd == "quit" ||
                   cmd == "restart" || (cmd == "dump" && n == 0)) {
            if (!want(0)) return fail(cmd + " takes no argument");
            c.kind = cmd == "up"           ? ScenarioCommand::Kind::Up
                     : cmd == "back"       ? ScenarioCommand::Kind::Back
                     : cmd == "background" ? ScenarioCommand::Kind::Background
                     : cmd == "foreground" ? ScenarioCommand::Kind::Foreground
                     : cmd == "quit"       ? ScenarioCommand::Kind::Quit
                     : cmd == "restart"    ? ScenarioCommand::Kind::Restart
                                           : ScenarioCommand::Kind::Dump;
        } else if (cmd == "dump") {
            // dump FIELD...: only the named fields (paths as in expect).
            c.kind = ScenarioCommand::Kind::Dump;
            for (size_t i = 1; i < w.size(); ++i) {
                // Refuses a path with an empty step, such as `.a`, `a.` or `a..b`; whether the
                // field exists is not checked here.
                if (w[i].front() == '.' || w[i].back() == '.' || w[i].find("..") != std::string::npos)
                    return fail("dump: '" + w[i] + "' is not a field path");
                c.fields.push_back(w[i]);
            }
        } else if (cmd == "drag") {
            c.kind = ScenarioCommand::Kind::Drag;
            if (!want(3) || !ToInt(w[1], c.slot) || !ToInt(w[2], c.row) || !ToInt(w[3], c.col))
                return fail("drag takes SLOT ROW COL");
            if (c.slot < 0 || c.slot > 2) return fail("drag: SLOT is 0, 1 or 2");
        } else if (cmd == "tap") {
            c.kind = ScenarioCommand::Kind::Tap;
            if (!want(1)) return fail("tap takes a button name");
            c.name = w[1];
            if (!KnownTapName(c.name)) return fail("tap: no button or icon is called '" + c.name + "'");
        } else if (cmd == "board") {
            c.kind = ScenarioCommand::Kind::Board;
            if (n == 0) return fail("board takes one string of 0/1 per row, top row first");
            for (size_t i = 1; i < w.size(); ++i) {
                if (w[i].find_first_not_of("01") != std::string::npos) return fail("board rows are strings of 0 and 1");
                if (w[i].size() != w[1].size()) return fail("board rows must all have the same length");
                c.rows.push_back(w[i]);
            }
        } else if (cmd == "tray") {
            if (n == 2 && w[2] == "-") {
                c.kind = ScenarioCommand::Kind::TrayEmpty;
                if (!ToInt(w[1], c.slot)) return fail("tray takes SLOT TYPE TURNS or SLOT -");
            } else {
                c.kind = ScenarioCommand::Kind::Tray;
                if (!want(3) || !ToInt(w[1], c.slot) || !ToInt(w[3], c.turns)) return fail("tray takes SLOT TYPE TURNS or SLOT -");
                c.name = w[2];
                if (!game::TypesFromName(c.name)) return fail("tray: no shape is called '" + c.name + "'");
            }
            // Shared by both forms, so a slot outside 0 to 2 is refused when emptying as well as
            // when filling.
            if (c.slot < 0 || c.slot > 2) return fail("tray: SLOT is 0, 1 or 2");
        } else if (cmd == "key") {
            c.kind = ScenarioCommand::Kind::Key;
            if (!want(1) || !engine::KeyFromName(w[1]))
                return fail("key takes 1, 2, 3, tab, shift+tab, left, right, up, down, enter, space or esc");
            c.name = w[1];
        } else if (cmd == "expect") {
            // expect PATH OP VALUE...: checks the state a dump would print.
            c.kind = ScenarioCommand::Kind::Expect;
            if (n < 2) return fail("expect takes PATH OP [VALUE]");
            c.name = w[1];
            c.op = w[2];
            static const char* ops[] = {"==", "!=", "<", "<=", ">", ">=", "contains", "!contains", "empty", "!empty"};
            bool known = false;
            for (const char* o : ops) known = known || c.op == o;
            if (!known) return fail("expect: unknown comparison '" + c.op + "'");
            const bool unary = c.op == "empty" || c.op == "!empty";
            // A unary comparison must have exactly PATH and OP, the others at least one value
            // word, so `unary` and `n == 2` have to agree.
            if (unary != (n == 2)) return fail(unary ? "expect: " + c.op + " takes no value" : "expect: missing value");
            // A value of several words is joined by single spaces: `expect a == b   c` stores `b
            // c`, whatever the spacing was.
            for (size_t i = 3; i < w.size(); ++i) c.value += (i > 3 ? " " : "") + w[i];
        } else if (const auto sdk = ParseSdkCommand(w, c); sdk != SdkParse::NotSdk) {
            if (sdk == SdkParse::Bad) return fail(c.value);
        } else {
            return fail("unknown command '" + cmd + "'");
        }
    }
    return true;
}

// Splits text into lines without copying it whole.
class Lines {
public:
    // Only views the text, so the string must outlive this object and stay unchanged while lines
    // are read.
    explicit Lines(std::string_view text) : text_(text) {}
    bool Next(std::string& line) {
        if (at_ >= text_.size()) return false;
        const size_t end = text_.find('\n', at_);
        const size_t stop = end == std::string_view::npos ? text_.size() : end;
        line.assign(text_.substr(at_, stop - at_));
        // Steps over the newline. After a last line without one this lands past the end, which the
        // `>=` test above takes as done; a final newline adds no empty line.
        at_ = stop + 1;
        return true;
    }
    // Skips a line without looking at it.
    bool Skip() {
        if (at_ >= text_.size()) return false;
        const size_t end = text_.find('\n', at_);
        at_ = end == std::string_view::npos ? text_.size() : end + 1;
        return true;
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

// The frames a command can run at the most.
int64_t MostFrames(const ScenarioCommand& c) {
    using K = ScenarioCommand::Kind;
    switch (c.kind) {
        // Rounded up, with one frame to spare: `wait 0.51` is 30.6 frames, so 31 + 1 = 32 are
        // counted.
        case K::Wait: return static_cast<int64_t>(std::ceil(c.seconds * 60)) + 1;
        case K::Frames: return c.count;
        case K::Down: case K::Move: case K::Up: case K::Back: case K::Foreground: case K::AdClose: return 1;
        case K::Rewarded: case K::Login: case K::LoginCancel: case K::Logout: case K::Dev: return 1;
        case K::Tap: case K::AdClick: return 2;
        // The press, the pick-up's wait, then the move and the release, or
        // the key's gesture frame, the wait and its tail.
        case K::Drag: case K::Key: return kScriptPickUpFrames + 3;
        // Kinds such as Dump, Expect, Board and Restart add no frames; Restart has its own count
        // in ScriptBudget.
        default: return 0;
    }
}
}  // namespace

bool ScriptBudget::Add(const ScenarioCommand& c, std::string& reason) {
    // A wait past the bound is refused before its frames are counted in 64 bits.
    if (c.kind == ScenarioCommand::Kind::Wait && c.seconds > static_cast<double>(kMaxScriptFrames) / 60) {
        reason = "wait: a script runs at most 24 hours of game time";
        return false;
    }
    // The total is kept even when refused, so once it is past the bound later calls fail too. At
    // 603 frames a drag, 8597 drags come to 5,183,991 of the 5,184,000 allowed, and the next one
    // is refused.
    frames_ += MostFrames(c);
    if (frames_ > kMaxScriptFrames) {
        reason = "the script runs past 24 hours of game time here (a drag or key counts " +
                 std::to_string(kScriptPickUpFrames + 3) + " frames at the most)";
        return false;
    }
    // The short circuit leaves the counter alone for other kinds; the 100th restart passes and the
    // 101st is refused.
    if (c.kind == ScenarioCommand::Kind::Restart && ++restarts_ > kMaxScriptRestarts) {
        reason = "restart: a script restarts the game at most " + std::to_string(kMaxScriptRestarts) + " times";
        return false;
    }
    return true;
}

std::optional<std::vector<ScenarioCommand>> ParseScenario(const std::string& text, ScenarioError& error) {
    std::vector<ScenarioCommand> out;
    ScriptBudget budget;
    Lines lines(text);
    std::string raw;
    for (int lineNo = 1; lines.Next(raw); ++lineNo) {
        ScenarioCommand c;
        if (!ParseLine(raw, lineNo, c, error)) return std::nullopt;
        if (c.line == 0) continue;
        // The budget knows no line numbers, so it fills only the reason and the line is set here.
        if (!budget.Add(c, error.reason)) {
            error.line = lineNo;
            return std::nullopt;
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::optional<ScenarioScript> ScenarioScript::Parse(std::string text, ScenarioError& error, bool check) {
    ScriptBudget budget;
    Lines lines(text);
    std::string raw;
    // With `check` false the loop never starts, so neither the syntax nor the budget is looked at.
    for (int lineNo = 1; check && lines.Next(raw); ++lineNo) {
        ScenarioCommand c;
        if (!ParseLine(raw, lineNo, c, error)) return std::nullopt;
        if (c.line != 0 && !budget.Add(c, error.reason)) {
            error.line = lineNo;
            return std::nullopt;
        }
    }
    ScenarioScript script;
    // The move has to come after the last read through `lines`, which views `text`.
    script.text_ = std::move(text);
    return script;
}

ScenarioScript ScenarioScript::FromCommands(std::vector<ScenarioCommand> commands) {
    ScenarioScript script;
    script.commands_ = std::move(commands);
    script.fromCommands_ = true;
    return script;
}

bool ScenarioScript::ForEach(int startLine, const std::function<bool(const ScenarioCommand&)>& each,
                             ScenarioError& error) const {
    if (fromCommands_) {
        // Filters by each command's own `line`, not by its place in the list.
        for (const ScenarioCommand& c : commands_)
            if (c.line >= startLine && !each(c)) return true;
        return true;
    }
    Lines lines(text_);
    std::string raw;
    // Skipped lines are counted but not parsed, so `c.line` and error lines stay those of the
    // whole text. A start past the end runs nothing and returns true.
    int lineNo = 1;
    while (lineNo < startLine && lines.Skip()) ++lineNo;
    for (; lines.Next(raw); ++lineNo) {
        ScenarioCommand c;
        // Only a file changed since the check can fail here.
        if (!ParseLine(raw, lineNo, c, error)) return false;
        // A stop asked for by `each` is a normal end, so it returns true; false is kept for a line
        // that does not parse.
        if (c.line != 0 && !each(c)) return true;
    }
    return true;
}

}  // namespace app
