/*
 * Maps shapes and levels to their text names and back, with one table per enum, indexed by the
 * enum's number.
 */
#include "game/rules/types.h"

namespace game {
namespace {

// Entries follow the order of Types: Types::I2 is number 5 and reads "I2". Saved games hold these
// texts, so a changed entry stops matching older saves.
constexpr std::array<std::string_view, kTypesCount> kTypeNames = {
    "O0", "O1", "O2", "I0", "I1", "I2", "I3", "L0", "L1", "T0", "T1", "LB0", "Z0",
    "U0", "Plus", "W", "New1", "New2", "New3", "New4", "New5", "New6", "New7", "New8", "New9", "New10",
};

constexpr std::array<std::string_view, kLevelCount> kLevelNames = {
    "Level_1", "Level_2", "Level_3", "Level_4", "Level_5", "Level_6", "Level_7", "Level_8", "Level_9",
};

}  // namespace

std::string_view TypesName(Types type) {
    const int i = TypesIndex(type);
    // A number outside the table, possible through a cast, gives an empty view instead of an
    // out-of-range read.
    return i >= 0 && i < kTypesCount ? kTypeNames[i] : std::string_view{};
}

std::optional<Types> TypesFromName(std::string_view name) {
    for (int i = 0; i < kTypesCount; ++i) {
        if (kTypeNames[i] == name) return TypesAt(i);
    }
    return std::nullopt;
}

std::string_view LevelName(Level level) {
    const int i = static_cast<int>(level);
    return i >= 0 && i < kLevelCount ? kLevelNames[i] : std::string_view{};
}

std::optional<Level> LevelFromName(std::string_view name) {
    for (int i = 0; i < kLevelCount; ++i) {
        if (kLevelNames[i] == name) return static_cast<Level>(i);
    }
    return std::nullopt;
}

}  // namespace game
