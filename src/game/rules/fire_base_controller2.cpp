/*
 * Turns remote texts into typed parameter values and builds the rules' configuration from them.
 * The macro list in the header is expanded into kParams, which ties each key to its static field,
 * while kRulesFields ties some of those keys to members of a RulesConfig. ApplyValues and
 * RulesFrom both read texts through Read, so they accept the same values, but the first writes the
 * static fields and the second only a new config. Rules copies the fields as they stand, so a
 * config built before a refresh has to be built again to see the new values.
 */
#include "game/rules/fire_base_controller2.h"

#include <array>
#include <cctype>
#include <charconv>
#include <type_traits>

#include "platform/engine/log.h"
#include "platform/engine/saturating.h"

namespace game {
namespace {

using Type = FireBaseController2::ParamType;

// These name the variant alternative for each initial value, so that 15 is held as int64_t and a
// literal as std::string_view, instead of leaving the choice to the variant's conversion rules.
#define BP_FBC2_INITIAL_Bool bool
#define BP_FBC2_INITIAL_Int int64_t
#define BP_FBC2_INITIAL_Text std::string_view
#define BP_FBC2_INITIAL_List std::string_view
#define BP_FBC2_PARAM(name, type, initial, noCopy)                                                    \
    FireBaseController2::Param{FireBaseController2::name, Type::type, &FireBaseController2::name##_value, \
                               BP_FBC2_INITIAL_##type(initial), Type::type != Type::List, noCopy},
// The array's size is deduced from the expansion, so a new row in the header's list appears here
// without an edit.
const std::array kParams = {BP_FIREBASE_CONTROLLER2_PARAMS(BP_FBC2_PARAM)};
#undef BP_FBC2_PARAM
#undef BP_FBC2_INITIAL_Bool
#undef BP_FBC2_INITIAL_Int
#undef BP_FBC2_INITIAL_Text
#undef BP_FBC2_INITIAL_List

// The parameters the rules play by, and where each goes in a RulesConfig.
struct RulesField {
    std::string_view key;
    // Returns a pointer into the config it is given, so one constant table serves every
    // RulesConfig; the pointer is good only while that config lives.
    std::variant<bool*, int64_t*> (*of)(RulesConfig&);
};
// The member must be a bool or an int64_t, matching the parameter's type in the list. Rules
// fetches the same pointer type from the parameter, and std::get throws if the two differ.
#define BP_RULES_FIELD(key, member) \
    RulesField{FireBaseController2::key, [](RulesConfig& c) -> std::variant<bool*, int64_t*> { return &c.member; }}
const RulesField kRulesFields[] = {
    BP_RULES_FIELD(score_line_1, scoreLine[0]),
    BP_RULES_FIELD(score_line_2, scoreLine[1]),
    BP_RULES_FIELD(score_line_3, scoreLine[2]),
    BP_RULES_FIELD(score_line_4, scoreLine[3]),
    BP_RULES_FIELD(score_line_5, scoreLine[4]),
    BP_RULES_FIELD(score_line_6, scoreLine[5]),
    BP_RULES_FIELD(score_line_7, scoreLine[6]),
    BP_RULES_FIELD(number_line_special, numberLineSpecial),
    BP_RULES_FIELD(score_level_1, scoreLevel1),
    BP_RULES_FIELD(is_get_pattern_exception, isGetPatternException),
    BP_RULES_FIELD(number_to_create_pattern_exception, numberToCreatePatternException),
    BP_RULES_FIELD(number_pattern_exception, numberPatternException),
    BP_RULES_FIELD(number_play_exception, numberPlayException),
};
#undef BP_RULES_FIELD

// Returns a view into the same characters, so the caller's text must outlive it. The unsigned char
// casts are needed because std::isspace is undefined for negative values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Only `a` is lowered, so `b` must already be in lower case. Comparing sizes first keeps b[i] in
// range.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return true;
}

// Long texts are cut in the log so one bad value cannot flood it.
std::string Shown(std::string_view text) {
    constexpr size_t kMax = 40;
    return text.size() <= kMax ? std::string(text) : std::string(text.substr(0, kMax)) + "...";
}

// What a remote text gives a parameter: nothing when it keeps the current
// value (no text, or an empty one for a bool or an int), std::monostate
// when it is not a value of the type, else the value.
using Reading = std::variant<std::monostate, bool, int64_t, std::string>;

// The alternative inside the Reading follows `type`, which lets callers fetch it with std::get by
// the field's type. The result owns its string, so it may outlive `text`.
std::optional<Reading> Read(Type type, const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    switch (type) {
        case Type::Bool:
        case Type::Int: {
            // A text of nothing but spaces counts as empty, so it keeps the current value and is
            // not reported as rejected.
            if (Trim(*text).empty()) return std::nullopt;
            if (type == Type::Bool) {
                const std::optional<bool> b = FireBaseController2::ParseBool(*text);
                // Reading{} holds std::monostate, its first alternative, and means rejected;
                // returning std::nullopt here would pass a bad text off as an absent one.
                return b ? Reading{*b} : Reading{};
            }
            const std::optional<int64_t> i = FireBaseController2::ParseInt(*text);
            return i ? Reading{*i} : Reading{};
        }
        case Type::Text:
        case Type::List:
            break;
    }
    // Texts and lists are taken as they come, untrimmed, and an empty one replaces the current
    // value.
    return Reading{*text};
}

}  // namespace

std::span<const FireBaseController2::Param> FireBaseController2::Params() { return kParams; }

// The match is exact, case included. The pointer leads into kParams, so it stays valid for the
// rest of the program.
const FireBaseController2::Param* FireBaseController2::Find(std::string_view key) {
    for (const Param& p : kParams) {
        if (p.key == key) return &p;
    }
    return nullptr;
}

std::optional<bool> FireBaseController2::ParseBool(std::string_view text) {
    text = Trim(text);
    for (std::string_view word : {"true", "1", "yes", "on", "t", "y"}) {
        if (EqualsNoCase(text, word)) return true;
    }
    for (std::string_view word : {"false", "0", "no", "off", "f", "n"}) {
        if (EqualsNoCase(text, word)) return false;
    }
    return std::nullopt;
}

// Both ratios at 0 or below give a total of 0, which leaves no r to draw.
int FireBaseController2::AdsRatioTotal() {
    using engine::Saturating;
    return Saturating::Clamp<int>(
        Saturating::Add(Saturating::Count(home_ads_ratio_value), Saturating::Count(mobile_network_ads_ratio_value)));
}

// With ratios 30 and 70, r runs from 0 to 99 and 0 to 29 fall to the house ad, 30 of 100. A ratio
// of 0 or less wins for no r in the range.
bool FireBaseController2::IsHomeAdsDraw(int r) { return r < home_ads_ratio_value; }

std::optional<int64_t> FireBaseController2::ParseInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts a minus sign but not a plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must take up the whole text: "12px" and "1.5" stop early and give nothing, as
    // does a value beyond 64 bits.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string> FireBaseController2::ApplyValues(
    const std::function<std::optional<std::string>(std::string_view key)>& lookup) {
    std::vector<std::string> rejected;
    for (const Param& p : kParams) {
        const std::optional<std::string> text = lookup(p.key);
        const std::optional<Reading> reading = Read(p.type, text);
        if (!reading) continue;
        if (std::holds_alternative<std::monostate>(*reading)) {
            // Read rejects only bools and ints, so a parameter that is not a bool here has an
            // int64_t field.
            const bool isBool = p.type == Type::Bool;
            const std::string kept = isBool ? (*std::get<bool*>(p.field) ? "true" : "false")
                                            : std::to_string(*std::get<int64_t*>(p.field));
            engine::Log::Error("FireBaseController2: \"" + std::string(p.key) + "\" is not " +
                               (isBool ? "a boolean" : "an integer") + ": \"" + Shown(*text) + "\"; kept " + kept);
            // A rejected key does not stop the loop: the other keys are still applied, so a
            // non-empty result does not mean the fields are unchanged.
            rejected.emplace_back(p.key);
            continue;
        }
        // The field's pointer type picks the alternative to read. Both come from the same table
        // row, so std::get finds the type it asks for.
        std::visit(
            [&](auto* field) {
                using T = std::remove_pointer_t<decltype(field)>;
                *field = std::get<T>(*reading);
            },
            p.field);
    }
    return rejected;
}

RulesConfig FireBaseController2::Rules() {
    RulesConfig rules;
    for (const RulesField& f : kRulesFields) {
        // Find needs no null test: the keys in kRulesFields are the constants declared from the
        // same list that fills kParams.
        const Param* p = Find(f.key);
        std::visit([&](auto* target) { *target = *std::get<decltype(target)>(p->field); }, f.of(rules));
    }
    return rules;
}

RulesConfig FireBaseController2::RulesFrom(
    const std::function<std::optional<std::string>(std::string_view key)>& lookup, std::vector<std::string>& rejected) {
    // Starts from RulesConfig's own member defaults, not the static fields, so a skipped or
    // rejected key keeps that default whatever ApplyValues has stored.
    RulesConfig rules;
    for (const RulesField& f : kRulesFields) {
        const std::optional<Reading> reading = Read(Find(f.key)->type, lookup(f.key));
        if (!reading) continue;
        if (std::holds_alternative<std::monostate>(*reading)) {
            // Keys are appended to what the caller's vector already holds, and nothing is logged
            // here, unlike in ApplyValues.
            rejected.emplace_back(f.key);
            continue;
        }
        std::visit(
            [&](auto* target) { *target = std::get<std::remove_pointer_t<decltype(target)>>(*reading); },
            f.of(rules));
    }
    return rules;
}

// Expands the list once more as assignments, using the same initial values as the declarations.
// Configs already returned by Rules are copies and keep their old numbers.
void FireBaseController2::ResetToInitialValues() {
#define BP_FBC2_RESET(name, type, initial, noCopy) name##_value = initial;
    BP_FIREBASE_CONTROLLER2_PARAMS(BP_FBC2_RESET)
#undef BP_FBC2_RESET
}

}  // namespace game
