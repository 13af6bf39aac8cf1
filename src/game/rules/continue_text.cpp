/*
 * Writes an unfinished game as one line of text and reads it back. Encode puts out the board
 * marks, the score and the three slots in a fixed order; Parse splits at "+" first and then splits
 * the board field at "-". A text with the wrong structure gives nothing, while odd scores, shapes
 * or turns in a well-formed text become usable values. While parsing, the parts are views into the
 * caller's text, so it must stay alive until Parse returns.
 */
#include "game/rules/continue_text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/saturating.h"

namespace game {
namespace {

// Empty parts are kept, so n separators give n + 1 parts: "a--b" gives "a", "" and "b". Parse
// needs this for empty slots and for its exact counts.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A decimal integer with an optional sign, held inside int range; nothing
// when the text is no number at all.
std::optional<int> ToSaturatedInt(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = text.substr(!text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0);
    if (!IsDigits(digits)) return std::nullopt;
    int64_t value = 0;
    for (const char d : digits) {
        value = engine::Saturating::Add<int64_t>(engine::Saturating::Mul<int64_t>(value, 10), d - '0');
    }
    // The sum is never below 0 and stops at the int64_t maximum, so negating it cannot overflow.
    return engine::Saturating::Clamp<int>(negative ? -value : value);
}

// A board mark: a decimal number, a block when it reads 1.
bool MarkIsBlock(std::string_view mark) {
    // Leading zeros are skipped: "001" leaves "1" and is a block, while "10" stays "10" and "000"
    // leaves nothing, so both are free cells.
    const size_t first = mark.find_first_not_of('0');
    return first != std::string_view::npos && mark.substr(first) == "1";
}

// A slot field: empty, or "<shape name>-<turns>".
std::optional<TrayPiece> ParseSlot(std::string_view field) {
    if (field.empty()) return std::nullopt;
    const size_t dash = field.find('-');
    // Without a dash, substr takes the whole field as the name. Only the first dash splits, so
    // "I2--1" has the turns "-1".
    const std::string_view name = field.substr(0, dash);
    const std::optional<int> turns =
        dash == std::string_view::npos ? std::nullopt : ToSaturatedInt(field.substr(dash + 1));
    const Types type = TypesFromName(name).value_or(Types::O0);
    return TrayPiece{type, RecordedTurns(type, turns.value_or(0))};
}

}  // namespace

std::string ContinueText::Encode(const ContinueData& data) {
    const BoardMask& board = data.board;
    std::string text;
    text.reserve(board.CellCount() * 2 + 48);
    for (int r = 0; r < board.NumberRow(); ++r) {
        for (int c = 0; c < board.NumberCol(); ++c) {
            text += board.Get(r, c) ? '1' : '0';
            text += '-';
        }
    }
    text += '+';
    text += std::to_string(data.score);
    for (const auto& slot : data.slots) {
        text += '+';
        // The "+" is already written, so an empty slot still counts as a field.
        if (!slot) continue;
        text += TypesName(slot->type);
        text += '-';
        text += std::to_string(slot->turns);
    }
    return text;
}

std::optional<ContinueData> ContinueText::Parse(std::string_view text, int numberRow, int numberCol) {
    // Must come first: the board below is built from these sizes.
    if (!BoardMask::Supports(numberRow, numberCol)) return std::nullopt;
    const auto fields = Split(text, '+');
    if (fields.size() != 5) return std::nullopt;

    // Field 1: one mark per cell, each followed by "-", so the split ends
    // with one empty entry that is not read.
    ContinueData data{BoardMask(numberRow, numberCol), 0, {}};
    const auto marks = Split(fields[0], '-');
    // A board of 2 rows and 3 columns needs 7 entries, the last one empty.
    if (static_cast<int>(marks.size()) != numberRow * numberCol + 1 || !marks.back().empty()) return std::nullopt;
    for (int r = 0; r < numberRow; ++r) {
        for (int c = 0; c < numberCol; ++c) {
            const std::string_view mark = marks[r * numberCol + c];
            if (!IsDigits(mark)) return std::nullopt;
            data.board.Set(r, c, MarkIsBlock(mark));
        }
    }

    data.score = std::max(0, ToSaturatedInt(fields[1]).value_or(0));
    for (int s = 0; s < 3; ++s) data.slots[s] = ParseSlot(fields[2 + s]);
    if (!data.slots[0] && !data.slots[1] && !data.slots[2]) return std::nullopt;
    return data;
}

}  // namespace game
