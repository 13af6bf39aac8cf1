#include "game/rules/continue_text.h"

#include <charconv>
#include <vector>

namespace game {
namespace {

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

// A plain decimal: digits only, no sign, no spaces, inside int range.
std::optional<int> ToInt(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A slot field: empty, or "<shape name>-<turns>". False when malformed.
bool ParseSlot(std::string_view field, std::optional<TrayPiece>& slot) {
    slot.reset();
    if (field.empty()) return true;
    const auto parts = Split(field, '-');
    if (parts.size() != 2) return false;
    const auto type = TypesFromName(parts[0]);
    const auto turns = ToInt(parts[1]);
    if (!type || !turns || *turns > 3) return false;
    slot = TrayPiece{*type, RecordedTurns(*type, *turns)};
    return true;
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
        if (!slot) continue;
        text += TypesName(slot->type);
        text += '-';
        text += std::to_string(slot->turns);
    }
    return text;
}

std::optional<ContinueData> ContinueText::Parse(std::string_view text, int numberRow, int numberCol) {
    if (!BoardMask::Supports(numberRow, numberCol)) return std::nullopt;
    const auto fields = Split(text, '+');
    if (fields.size() != 5) return std::nullopt;

    // Field 1: one mark per cell, each followed by "-", so the split ends
    // with one empty entry that is not read.
    ContinueData data{BoardMask(numberRow, numberCol), 0, {}};
    const auto marks = Split(fields[0], '-');
    if (static_cast<int>(marks.size()) != numberRow * numberCol + 1 || !marks.back().empty()) return std::nullopt;
    for (int r = 0; r < numberRow; ++r) {
        for (int c = 0; c < numberCol; ++c) {
            const std::string_view mark = marks[r * numberCol + c];
            if (mark != "0" && mark != "1") return std::nullopt;
            data.board.Set(r, c, mark == "1");
        }
    }

    const auto score = ToInt(fields[1]);
    if (!score) return std::nullopt;
    data.score = *score;

    for (int s = 0; s < 3; ++s) {
        if (!ParseSlot(fields[2 + s], data.slots[s])) return std::nullopt;
    }
    if (!data.slots[0] && !data.slots[1] && !data.slots[2]) return std::nullopt;
    return data;
}

}  // namespace game
