/*
 * Keeps a run-time table of the remote parameters and turns remote texts into typed values. The
 * header's macro list is expanded here into one array whose entries point at the static fields, so
 * a write through an entry is what the game reads next. ApplyValues walks that array, asks the
 * caller for each key's text and parses it by the entry's type. The fields are plain shared
 * statics without any locking.
 */
#include "game/rules/fire_base_controller2.h"

#include <array>
#include <cctype>
#include <charconv>

#include "platform/engine/log.h"
#include "platform/engine/saturating.h"

namespace game {
namespace {

using Type = FireBaseController2::ParamType;

#define BP_FBC2_PARAM(name, type, initial, noCopy)                                           \
    FireBaseController2::Param{FireBaseController2::name, Type::type,                         \
                               &FireBaseController2::name##_value, Type::type != Type::List, \
                               noCopy},
// The variant takes its pointer kind from the field's own type: bool*, int64_t*, or std::string*
// for both Text and List. The std::get calls in ApplyValues rely on this pairing and would throw
// on a mismatch.
const std::array kParams = {BP_FIREBASE_CONTROLLER2_PARAMS(BP_FBC2_PARAM)};
#undef BP_FBC2_PARAM

// The casts matter: isspace is undefined for a negative char, which bytes above 127 can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Only `a` is lowered, so `b` must already be in lower case, as the word lists in ParseBool are.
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

}  // namespace

std::span<const FireBaseController2::Param> FireBaseController2::Params() { return kParams; }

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

int FireBaseController2::AdsRatioTotal() {
    using engine::Saturating;
    // With ratios 30 and 70 the total is 100, so r runs from 0 to 99.
    return Saturating::Clamp<int>(
        Saturating::Add(Saturating::Count(home_ads_ratio_value), Saturating::Count(mobile_network_ads_ratio_value)));
}

// With a home ratio of 30, r from 0 to 29 is the house ad and 30 upwards the network ad. A ratio
// of 0 or less is never drawn, since r is not negative.
bool FireBaseController2::IsHomeAdsDraw(int r) { return r < home_ads_ratio_value; }

std::optional<int64_t> FireBaseController2::ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars reads a leading minus but refuses a plus, so the plus is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "12a" is refused. A value outside 64 bits sets ec
    // and is refused too, not clamped.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string> FireBaseController2::ApplyValues(
    const std::function<std::optional<std::string>(std::string_view key)>& lookup) {
    std::vector<std::string> rejected;
    for (const Param& p : kParams) {
        const std::optional<std::string> text = lookup(p.key);
        if (!text) continue;
        switch (p.type) {
            case Type::Bool: {
                // Tested before parsing, so a blank text is neither logged nor listed as rejected.
                if (Trim(*text).empty()) break;
                if (auto v = ParseBool(*text)) {
                    *std::get<bool*>(p.field) = *v;
                } else {
                    engine::Log::Error("FireBaseController2: \"" + std::string(p.key) +
                                       "\" is not a boolean: \"" + Shown(*text) + "\"; kept " +
                                       (*std::get<bool*>(p.field) ? "true" : "false"));
                    rejected.emplace_back(p.key);
                }
                break;
            }
            case Type::Int: {
                if (Trim(*text).empty()) break;
                if (auto v = ParseInt(*text)) {
                    *std::get<int64_t*>(p.field) = *v;
                } else {
                    engine::Log::Error("FireBaseController2: \"" + std::string(p.key) +
                                       "\" is not an integer: \"" + Shown(*text) + "\"; kept " +
                                       std::to_string(*std::get<int64_t*>(p.field)));
                    rejected.emplace_back(p.key);
                }
                break;
            }
            // Texts are stored exactly as they came, untrimmed, and an empty one does replace the
            // current value.
            case Type::Text:
            case Type::List:
                *std::get<std::string*>(p.field) = *text;
                break;
        }
    }
    return rejected;
}

// Each table row expands to one assignment, so a parameter added to the list is reset without a
// change here.
void FireBaseController2::ResetToInitialValues() {
#define BP_FBC2_RESET(name, type, initial, noCopy) name##_value = initial;
    BP_FIREBASE_CONTROLLER2_PARAMS(BP_FBC2_RESET)
#undef BP_FBC2_RESET
}

}  // namespace game
