#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/pattem_table_obj.h"

namespace game {

// A pattern table read from its data file, or the reason it was refused.
struct PatternTableLoad {
    std::optional<PattemTableObj> table;
    std::string error;  // one line naming the problem; empty on success
};

// Reads the pattern table data file. The format is line based ('#' starts
// a comment line, blank lines are skipped):
//
//   band <level name> <Score>          the score bands, in ascending order,
//   ...                                all before the first shape
//   shape <type name> <weight> ...     one weight per band, in band order
//   .....                              then 5 picture lines of 5 marks,
//   ..X..                              top pattern row first: 'X' a block,
//   .XXX.                              '.' no block
//   ..X..
//   .....
//
// A table that cannot be read or breaks a rule of PattemTableObj::Validate
// is refused with one message; nothing is returned half read.
class PatternTableLoader {
public:
    // The shipped table is a few KB; a file over this is not a table (nor a
    // device, FIFO or folder, which are refused too).
    static constexpr size_t kMaxFileBytes = 1u << 20;

    static PatternTableLoad Parse(std::string_view text, std::string_view sourceName = "pattern table");
    static PatternTableLoad LoadFile(const std::string& path);
};

}  // namespace game
