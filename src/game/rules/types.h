#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace game {

// The piece shapes. The number is the stored value; the text name is what a
// saved game stores.
enum class Types : int {
    O0 = 0, O1, O2, I0, I1, I2, I3, L0, L1, T0, T1, LB0, Z0, U0, Plus, W,
    New1, New2, New3, New4, New5, New6, New7, New8, New9, New10,
};
inline constexpr int kTypesCount = 26;

// The text name of a shape ("I2" for Types::I2).
std::string_view TypesName(Types type);
// The shape whose text name is exactly `name`.
std::optional<Types> TypesFromName(std::string_view name);
inline constexpr Types TypesAt(int index) { return static_cast<Types>(index); }
inline constexpr int TypesIndex(Types type) { return static_cast<int>(type); }

// Shapes that are never turned: asking to turn them records 0 turns.
inline constexpr bool IsNeverTurned(Types type) {
    return type == Types::O0 || type == Types::O1 || type == Types::I3;
}
// The quarter turns a piece records when it is asked for `turns` (0 to 3).
inline constexpr int RecordedTurns(Types type, int turns) {
    return IsNeverTurned(type) ? 0 : ((turns % 4) + 4) % 4;
}

// Labels of the score bands of the pattern table.
enum class Level : int { Level_1 = 0, Level_2, Level_3, Level_4, Level_5, Level_6, Level_7, Level_8, Level_9 };
inline constexpr int kLevelCount = 9;
std::string_view LevelName(Level level);
std::optional<Level> LevelFromName(std::string_view name);

}  // namespace game
