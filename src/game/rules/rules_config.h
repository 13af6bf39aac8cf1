#pragma once
#include <array>
#include <cstdint>

namespace game {

// The tuning the rules play by, as one value: the line points, the special
// clear, the over-best weights and the deal's exception cycle. A game holds
// its own copy (GameModel::SetRules), so two games in one process can play
// by different values. The defaults are the remote record's initial values
// (FireBaseController2); the record builds one from what it holds now
// (FireBaseController2::Rules) or from remote texts (RulesFrom). Values are
// kept as the remote service gives them (64-bit, maybe negative); the rules
// bound them where they use them.
struct RulesConfig {
    // `score_line_1` ... `score_line_7`: points for a drop clearing 1 to 7 lines.
    std::array<int64_t, 7> scoreLine{15, 40, 80, 120, 180, 500, 1000};
    int64_t numberLineSpecial = 3;  // `number_line_special`: lines of a special clear
    int64_t scoreLevel1 = 200;      // `score_level_1`: score from which the over-best weights apply
    // The deal's exception cycle.
    bool isGetPatternException = false;              // `is_get_pattern_exception`
    int64_t numberToCreatePatternException = 15;     // `number_to_create_pattern_exception`
    int64_t numberPatternException = 3;              // `number_pattern_exception`
    int64_t numberPlayException = 3;                 // `number_play_exception`

    bool operator==(const RulesConfig&) const = default;
};

}  // namespace game
