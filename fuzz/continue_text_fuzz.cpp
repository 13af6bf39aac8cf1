// fuzz-deps: bp_rules
#include <cstdint>
#include <string_view>

#include "game/rules/continue_text.h"

// The first two bytes choose the board size (including sizes the board cannot
// hold); the rest is the stored text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int rows = data[0] % 40;
    const int cols = data[1] % 40;
    std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    if (auto parsed = game::ContinueText::Parse(text, rows, cols)) {
        // A text we accept, once written again, reads back the same.
        auto again = game::ContinueText::Parse(game::ContinueText::Encode(*parsed), rows, cols);
        if (!again || !(*again == *parsed)) __builtin_trap();
    }
    // The game's own board size, whatever the first bytes said.
    (void)game::ContinueText::Parse(text, game::BoardMask::kGameRows, game::BoardMask::kGameCols);
    return 0;
}
