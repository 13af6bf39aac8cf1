/*
 * Plays a script's commands against a headless runtime and reports the game's state as JSON. Run
 * first checks the fields its dump commands name, then passes each command to Execute, which feeds
 * input, advances frames or sets up the board. Collect moves sounds, log lines, opened links and
 * events from the runtime's queues into lists held here, and BuildDump joins those lists to the
 * current state. Expect reads such a dump without clearing the lists, while a printed dump clears
 * the lists it showed, so the next one starts from there.
 */
#include "app/scenario_runner.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>

#include "app/game_bridge.h"
#include "app/game_session.h"
#include "app/state_hash.h"
#include "app/keyboard_play.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/tap_targets.h"
#include "platform/engine/time.h"
#include "platform/eventlog/event_log.h"
#include "platform/headless/headless_runtime.h"

namespace app {
namespace {
using json::JsonValue;

// Writes bare values without their type, unlike the "# prefs:" line of a recording, so a script
// can compare a setting directly with a number or a text.
JsonValue PrefsObject() {
    JsonValue prefs = JsonValue::Object();
    for (auto& [key, v] : engine::PlayerPrefs::All()) {
        switch (v.type) {
            case engine::PrefValue::Type::Int: prefs.Set(key, JsonValue::Number(static_cast<int64_t>(v.intValue))); break;
            case engine::PrefValue::Type::Float: prefs.Set(key, JsonValue::Number(static_cast<double>(v.floatValue))); break;
            case engine::PrefValue::Type::String: prefs.Set(key, JsonValue::String(v.stringValue)); break;
        }
    }
    return prefs;
}

JsonValue StringArray(const std::vector<std::string>& items) {
    JsonValue a = JsonValue::Array();
    for (auto& s : items) a.Push(JsonValue::String(s));
    return a;
}

// Parameters sit in their own object so that one called "to" or "name" cannot overwrite the
// event's own members.
JsonValue EventJson(const eventlog::Event& e) {
    JsonValue o = JsonValue::Object();
    o.Set("to", JsonValue::String(e.to));
    o.Set("name", JsonValue::String(e.name));
    JsonValue params = JsonValue::Object();
    for (auto& p : e.params) {
        switch (p.type) {
            case eventlog::Param::Type::Text: params.Set(p.name, JsonValue::String(p.text)); break;
            case eventlog::Param::Type::Int: params.Set(p.name, JsonValue::Number(p.intValue)); break;
            case eventlog::Param::Type::Double: params.Set(p.name, JsonValue::Number(p.doubleValue)); break;
            case eventlog::Param::Type::Bool: params.Set(p.name, JsonValue::Bool(p.boolValue)); break;
        }
    }
    o.Set("params", params);
    return o;
}

// "a.b.2.c" through objects and arrays.
const JsonValue* Lookup(const JsonValue& root, const std::string& path) {
    // The result points into `root`, so the dump must outlive it. Null means that some step was
    // not there.
    const JsonValue* cur = &root;
    size_t start = 0;
    // The `<=` lets a path that ends in a dot look up one last, empty step instead of passing as
    // if the dot were absent.
    while (cur && start <= path.size()) {
        const size_t dot = path.find('.', start);
        const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (cur->IsObject()) {
            cur = cur->Find(part);
        } else if (cur->IsArray()) {
            char* end = nullptr;
            const long idx = std::strtol(part.c_str(), &end, 10);
            // The whole step has to be a number, so "2x" fails on the character left over. The
            // check for an empty step is needed because strtol reads it as 0, which would pick the
            // first element.
            if (part.empty() || *end != '\0' || idx < 0 || static_cast<size_t>(idx) >= cur->Size()) return nullptr;
            cur = &(*cur)[static_cast<size_t>(idx)];
        } else {
            return nullptr;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return cur;
}

// Every value a path with '*' steps (any member or element) reaches.
void Expand(const JsonValue& at, const std::string& path, std::vector<const JsonValue*>& out) {
    // For "tray.*.name" the first call steps into "tray" with "*.name" left, and the next one
    // visits each element and looks up "name" there. Elements without that member are skipped
    // silently, so the result can be shorter than the array.
    const size_t dot = path.find('.');
    const std::string part = path.substr(0, dot);
    const std::string rest = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    auto next = [&](const JsonValue& v) {
        if (rest.empty()) {
            out.push_back(&v);
        } else if (rest.find('*') == std::string::npos) {
            // With no '*' left there is at most one match, so a plain Lookup finishes the path.
            if (const JsonValue* found = Lookup(v, rest)) out.push_back(found);
        } else {
            Expand(v, rest, out);
        }
    };
    if (part == "*") {
        // On a number, text or other plain value '*' reaches nothing, and `out` is left as it was.
        if (at.IsArray() || at.IsObject())
            for (const JsonValue& item : at.Items()) next(item);
        return;
    }
    if (const JsonValue* one = Lookup(at, part)) next(*one);
}

// Where the path goes into an array (as far as the dump has it now), the
// step is `*` or an index: `tray.99999999999999999999` can never be there.
bool ArrayStepsAreIndexes(const JsonValue& dump, const std::string& path) {
    // A step that is missing now does not make the path wrong: an index past the end or an absent
    // member sets `cur` to null and ends the walk with true, since the array or object may have
    // grown by the time the dump command runs.
    const JsonValue* cur = &dump;
    for (size_t start = 0; cur && start <= path.size();) {
        const size_t dot = path.find('.', start);
        const std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (cur->IsArray()) {
            // What follows a '*' is not checked.
            if (part == "*") return true;
            // Nine digits at most keep the value at 999999999 or below, so stoul cannot throw for
            // a number out of range.
            if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos) return false;
            const size_t idx = std::stoul(part);
            cur = idx < cur->Size() ? &(*cur)[idx] : nullptr;
        } else {
            cur = cur->IsObject() ? cur->Find(part) : nullptr;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return true;
}

// Text that parses as JSON is taken as that value, so 12 is a number and true a bool, while a bare
// word such as panel stays a string. To mean the text 12, a script has to write it with JSON
// quotes.
JsonValue LiteralOf(const std::string& text) {
    if (auto parsed = JsonValue::Parse(text)) return *parsed;
    return JsonValue::String(text);
}

bool Equal(const JsonValue& a, const JsonValue& b) {
    // Floats from the game seldom equal a decimal exactly: 0.3f widened to double is about
    // 0.30000001. The margin is one millionth of the wanted value but not less than 0.000001, so
    // it is 0.001 around 1000.
    if (a.IsNumber() && b.IsNumber()) return std::fabs(a.AsDouble() - b.AsDouble()) <= 1e-6 * std::max(1.0, std::fabs(b.AsDouble()));
    return a == b;
}

// An item matches a wanted object when it has each of the wanted members
// (recursively); anything else must be equal.
bool Matches(const JsonValue& item, const JsonValue& want) {
    // Extra members in the item are ignored, which also means that a wanted {} matches any object.
    // Arrays are not searched inside; they go to Equal as a whole.
    if (!want.IsObject() || !item.IsObject()) return Equal(item, want);
    for (size_t i = 0; i < want.Size(); ++i) {
        const JsonValue* have = item.Find(want.Keys()[i]);
        if (!have || !Matches(*have, want.Items()[i])) return false;
    }
    return true;
}
}  // namespace

ScenarioRunner::ScenarioRunner(headless::HeadlessRuntime& runtime, GameSession& session) : rt_(runtime), session_(session) {}

// Takes the entries out of their queues, so from here on the lists in this class are where they
// can be found. They keep growing until TakeLists clears them.
void ScenarioRunner::Collect() {
    for (auto& e : rt_.audio().TakeEvents()) {
        if (e.kind != headless::HeadlessAudio::Event::Played) continue;
        JsonValue o = JsonValue::Object();
        o.Set("clip", JsonValue::String(e.clip));
        // Rounded to three decimals so that 0.6f shows as 0.6 and not as 0.60000002.
        o.Set("volume", JsonValue::Number(std::round(static_cast<double>(e.volume) * 1000) / 1000));
        o.Set("heard", JsonValue::Bool(e.heard));
        sounds_.push_back(std::move(o));
    }
    for (auto& line : engine::Log::Drain()) log_.push_back(line.text);
    for (auto& url : rt_.app().TakeOpened()) opened_.push_back(url);
    for (auto& e : eventlog::EventLog::TakeRecent())
        if (!e.to.empty()) events_.push_back(EventJson(e));
}

// Clears the lists that a dump has just shown and keeps the rest for a later one. An empty
// `printed` stands for a full dump and clears them all.
void ScenarioRunner::TakeLists(const std::vector<std::string>& printed) {
    auto named = [&](const char* list) {
        if (printed.empty()) return true;
        // A path into a list counts as showing it, so "sounds.0" and "sounds.*.clip" both clear
        // all the sounds. The dot in the comparison keeps a longer name that merely starts with
        // "log" from clearing the log.
        for (const std::string& f : printed)
            if (f == list || f.rfind(std::string(list) + ".", 0) == 0) return true;
        return false;
    };
    if (named("sounds")) sounds_.clear();
    if (named("log")) log_.clear();
    if (named("opened")) opened_.clear();
    if (named("events")) events_.clear();
    if (named("rewarded")) rewarded_->clear();
}

// All fields come from a single dump, so they describe the same moment. Each is keyed by its path
// as the script wrote it.
void ScenarioRunner::PrintFields(const std::vector<std::string>& fields) {
    const JsonValue d = BuildDump();
    JsonValue part = JsonValue::Object();
    for (const std::string& f : fields) {
        if (f.find('*') == std::string::npos) {
            const JsonValue* v = Lookup(d, f);
            // A plain path that is not there still gets a key, with a default JsonValue, whereas a
            // path with '*' prints an array, empty when nothing matched.
            part.Set(f, v ? *v : JsonValue());
            continue;
        }
        std::vector<const JsonValue*> all;
        Expand(d, f, all);
        JsonValue list = JsonValue::Array();
        for (const JsonValue* v : all) list.Push(*v);
        part.Set(f, list);
    }
    std::cout << part.Dump() << std::endl;
    // Cleared after printing, since paths into these lists were read from the dump above.
    TakeLists(fields);
}

// Returns a message for the first dump command that names an unknown field, or an empty string.
// For the first step of a path the name must exist in the dump; further steps are checked only
// where they enter an array, because members may appear as the game goes on.
std::string ScenarioRunner::UnknownField(const ScenarioScript& script, int startLine) {
    std::optional<JsonValue> dump;
    std::string unknown;
    ScenarioError changed;
    script.ForEach(startLine, [&](const ScenarioCommand& c) {
        if (c.kind != ScenarioCommand::Kind::Dump) return true;
        for (const std::string& f : c.fields) {
            // Built at most once, and not at all when no dump command lists fields. Whatever
            // Collect drains here stays in the lists for the first real dump.
            if (!dump) dump = BuildDump();
            if (!dump->Has(f.substr(0, f.find('.'))) || !ArrayStepsAreIndexes(*dump, f)) {
                unknown = "line " + std::to_string(c.line) + ": dump: no field '" + f + "'";
                return false;
            }
        }
        return true;
    }, changed);
    return unknown;
}

// The part of a dump that describes the present moment. It leaves out the collected lists and
// therefore does not call Collect.
JsonValue ScenarioRunner::StateDump() {
    JsonValue d = JsonValue::Object();
    d.Set("frame", JsonValue::Number(static_cast<int64_t>(engine::Time::frameCount())));
    // Rounded to a millionth of a second so that tiny errors from adding up frame times do not
    // show.
    d.Set("time", JsonValue::Number(std::round(engine::Time::timeAsDouble() * 1e6) / 1e6));
    bridge::AddDumpFields(d);
    d.Set("hash", JsonValue::String(StateHash::Hex(StateHash::Compute())));
    // The app asked the system to close it (exit button, back on the home screen).
    d.Set("quit", JsonValue::Bool(engine::Application::quitRequested()));
    d.Set("prefs", PrefsObject());
    return d;
}

JsonValue ScenarioRunner::BuildDump() {
    // Has to come first, or what happened since the last command would be missing from the lists
    // below.
    Collect();
    JsonValue d = StateDump();
    JsonValue sounds = JsonValue::Array();
    for (auto& e : sounds_) sounds.Push(e);
    d.Set("sounds", sounds);
    d.Set("log", StringArray(log_));
    d.Set("opened", StringArray(opened_));
    JsonValue events = JsonValue::Array();
    for (auto& e : events_) events.Push(e);
    d.Set("events", events);
    d.Set("rewarded", StringArray(*rewarded_));
    return d;
}

void ScenarioRunner::Tap(const std::string& name, std::string& failure) {
    engine::GameObject* obj = engine::TapTargets::Find(name);
    if (!obj) {
        // Not on this screen (yet): like tapping empty glass.
        std::cerr << "tap " << name << ": not on the screen" << std::endl;
        rt_.Frame();
        return;
    }
    // A hidden button cannot be pressed; a covered one is decided by the
    // real hit test, exactly as for a finger.
    engine::Vec2 p;
    if (!obj->activeInHierarchy() || !engine::TapTargets::ScreenPoint(obj, p)) {
        rt_.Frame();
        return;
    }
    // Press and release get a frame each, so the game sees the finger down before it goes up. Both
    // use the point found before the press, even if the button moves in between.
    rt_.PointerDownScreen(p);
    rt_.Frame();
    rt_.PointerUpScreen(p);
    rt_.Frame();
}

// Acts out a whole drag: press on the slot, wait for the pick-up, move, release. It returns true
// even when no piece was picked up or placed; a script learns the outcome from a later expect.
bool ScenarioRunner::Drag(const ScenarioCommand& c, std::string& failure) {
    engine::Vec3 anchor;
    if (!bridge::SlotAnchorWorld(c.slot, anchor)) {
        // Nothing to pick up: the finger presses empty space.
        rt_.Frame();
        return true;
    }
    rt_.PointerDownWorld(anchor);
    rt_.Frame();
    // The offset between finger and piece is measured after this wait, because it would still be
    // changing during the animation. The cap stops a pick-up that does not finish from hanging the
    // script.
    for (int i = 0; i < kMaxPickUpFrames && bridge::PickUpAnimating(); ++i) rt_.Frame();
    engine::Vec3 held;
    if (!bridge::DraggedAnchorWorld(held)) {
        // The press did not pick the piece up (wrong state, covered): let go.
        rt_.PointerUpWorld();
        rt_.Frame();
        return true;
    }
    // The piece floats at an offset from the finger; aim the finger so the
    // anchor block lands on the cell.
    const engine::Vec3 target{static_cast<float>(c.col) - (held.x - anchor.x), static_cast<float>(c.row) - (held.y - anchor.y), 0};
    rt_.PointerMoveWorld(target);
    // A frame with the finger at its new place comes before the release, so the piece can follow
    // before it is dropped.
    rt_.Frame();
    rt_.PointerUpWorld();
    rt_.Frame();
    (void)failure;
    return true;
}

// A name that KeyFromName does not know is ignored, without running a frame.
void ScenarioRunner::PressKey(const std::string& name) {
    const auto key = engine::KeyFromName(name);
    if (!key) return;
    engine::Input::FeedKey(*key);
    rt_.Frame();  // the key becomes a finger's gestures
    KeyboardPlay* play = KeyboardPlay::Main();
    // Waits until the gestures started by the key are finished, so the next command does not cut
    // into them. The limit is the one Drag uses, and without a KeyboardPlay the wait is skipped.
    for (int i = 0; i < kMaxPickUpFrames && play && play->busy(); ++i) rt_.Frame();
    rt_.Frames(kKeyTailFrames);
}

bool ScenarioRunner::Expect(const ScenarioCommand& c, std::string& failure) {
    // Held in a local because the pointers from Lookup and Expand point into it.
    const JsonValue dump = BuildDump();
    if (c.name.find('*') == std::string::npos) return Check(Lookup(dump, c.name), c, failure);
    // A '*' step: the check holds for every element there, and there is one.
    std::vector<const JsonValue*> all;
    Expand(dump, c.name, all);
    // When nothing matches, "empty" holds, and other operators get a null value, which Check turns
    // into a failure. Without this, an expect on an empty list would pass with nothing tested.
    if (all.empty()) return c.op == "empty" ? true : Check(nullptr, c, failure);
    for (const JsonValue* v : all)
        if (!Check(v, c, failure)) return false;
    return true;
}

// Compares one value with the command's operator and text; a null `got` means the field is absent.
// On failure it fills `failure` with the expectation, the reason and the value found.
bool ScenarioRunner::Check(const JsonValue* got, const ScenarioCommand& c, std::string& failure) {
    const std::string gotText = got ? got->Dump() : "(absent)";
    auto fail = [&](const std::string& why) {
        failure = "expect " + c.name + " " + c.op + (c.value.empty() ? "" : " " + c.value) + ": " + why + ", got " + gotText;
        return false;
    };
    if (c.op == "empty" || c.op == "!empty") {
        // Absent, null, a container without items and an empty text all count as empty. The number
        // 0 and false do not.
        const bool empty = !got || got->IsNull() || ((got->IsArray() || got->IsObject()) && got->Size() == 0) ||
                           (got->IsString() && got->AsString().empty());
        return (empty == (c.op == "empty")) ? true : fail("not as expected");
    }
    // From here on an absent field fails with any operator, "!=" and "!contains" included, so a
    // mistyped name cannot pass as "not equal".
    if (!got) return fail("no such field");
    const JsonValue want = LiteralOf(c.value);
    if (c.op == "==") return Equal(*got, want) ? true : fail("differs");
    if (c.op == "!=") return !Equal(*got, want) ? true : fail("equal");
    if (c.op == "contains" || c.op == "!contains") {
        bool has = false;
        if (got->IsArray()) {
            // Elements are compared through Matches, so {"name":"x"} finds an object that has
            // further members as well.
            for (auto& item : got->Items()) has = has || Matches(item, want);
        } else if (got->IsString()) {
            // Text and object keys are searched with the raw words of the script, not the parsed
            // literal, so 12 is found inside "a12b".
            has = got->AsString().find(c.value) != std::string::npos;
        } else if (got->IsObject()) {
            has = got->Has(c.value);
        }
        return (has == (c.op == "contains")) ? true : fail("not as expected");
    }
    // What is left is ordering, which makes sense for two numbers alone. It is exact: the margin
    // that Equal allows does not apply.
    if (!got->IsNumber() || !want.IsNumber()) return fail("not a number");
    const double a = got->AsDouble(), b = want.AsDouble();
    const bool ok = c.op == "<" ? a < b : c.op == "<=" ? a <= b : c.op == ">" ? a > b : a >= b;
    return ok ? true : fail("out of range");
}

// Runs one command and returns false with the reason in `failure`. Pointer commands are followed
// by a frame so that the game reacts to each before the next arrives.
bool ScenarioRunner::Execute(const ScenarioCommand& c, std::string& failure) {
    using K = ScenarioCommand::Kind;
    switch (c.kind) {
        case K::Wait: rt_.RunSeconds(c.seconds); break;
        case K::Frames: rt_.Frames(c.count); break;
        case K::Down: rt_.PointerDownWorld({c.x, c.y, 0}); rt_.Frame(); break;
        case K::Move: rt_.PointerMoveWorld({c.x, c.y, 0}); rt_.Frame(); break;
        case K::Up: rt_.PointerUpWorld(); rt_.Frame(); break;
        case K::Drag: return Drag(c, failure);
        case K::Tap: Tap(c.name, failure); break;
        case K::Back: rt_.BackKey(); rt_.Frame(); break;
        case K::Background: rt_.Background(); break;
        case K::Foreground: rt_.Foreground(); rt_.Frame(); break;
        case K::Board:
            if (!bridge::SetBoard(c.rows, failure)) return false;
            break;
        case K::Tray:
            if (!bridge::SetTray(c.slot, c.name, c.turns, failure)) return false;
            break;
        case K::TrayEmpty:
            if (!bridge::ClearTray(c.slot, failure)) return false;
            break;
        case K::Dump: {
            if (!c.fields.empty()) {
                // Clears the lists it showed by itself, so it must not go on to the full TakeLists
                // below.
                PrintFields(c.fields);
                break;
            }
            const JsonValue d = BuildDump();
            std::cout << d.Dump() << std::endl;
            TakeLists();
            break;
        }
        case K::Expect: return Expect(c, failure);
        case K::Key: PressKey(c.name); break;
        case K::AdClose:
            bridge::CloseFullScreenAd();
            rt_.Frame();
            break;
        case K::Rewarded:
        case K::AdClick:
        case K::Login:
        case K::LoginCancel:
        case K::Logout:
        case K::Dev:
            if (!ExecuteSdk(c, failure)) return false;
            break;
        case K::Quit:
        case K::Restart: break;  // handled by Run
    }
    Collect();
    // A reason left by a helper fails the command even when the helper did not return false.
    return failure.empty();
}

int ScenarioRunner::Run(const std::vector<ScenarioCommand>& commands, int startLine, int& restartLine) {
    return Run(ScenarioScript::FromCommands(commands), startLine, restartLine);
}

// Returns 0 when the script ran through or stopped at quit or restart, 1 when a command such as
// expect failed, and 2 when the script itself is at fault. `restartLine` stays 0 unless a restart
// was reached.
int ScenarioRunner::Run(const ScenarioScript& script, int startLine, int& restartLine) {
    restartLine = 0;
    // Checked before the first command runs, so a misspelt field near the end shows up at once and
    // not after a long play.
    if (const std::string unknown = UnknownField(script, startLine); !unknown.empty()) {
        std::cerr << unknown << std::endl;
        return 2;
    }
    int code = 0;
    ScenarioError changed;
    const bool whole = script.ForEach(startLine, [&](const ScenarioCommand& c) {
        if (c.kind == ScenarioCommand::Kind::Quit) return false;
        if (c.kind == ScenarioCommand::Kind::Restart) {
            // The line after the restart command, for the caller to pass as `startLine` when it
            // goes on.
            restartLine = c.line + 1;
            return false;
        }
        std::string failure;
        if (!Execute(c, failure)) {
            // These commands take arguments that can be wrong in themselves, so their failure
            // counts as a mistake in the script and not as a failed check of the game.
            const bool badArgument = c.kind == ScenarioCommand::Kind::Board || c.kind == ScenarioCommand::Kind::Tray ||
                                     c.kind == ScenarioCommand::Kind::TrayEmpty || c.kind == ScenarioCommand::Kind::Tap;
            std::cerr << "line " << c.line << ": " << failure << std::endl;
            code = badArgument ? 2 : 1;
            return false;
        }
        return true;
    }, changed);
    // A script that changed during the run outranks the code set by a command, since its remaining
    // lines are no longer the ones checked at the start.
    if (!whole) {
        std::cerr << "line " << changed.line << ": " << changed.reason << " (the script changed while it ran)" << std::endl;
        return 2;
    }
    return code;
}

}  // namespace app
