/*
 * Turns the text of a pattern table into a checked PattemTableObj or an error message. The text is
 * first cut into the numbered lines that matter, then read in one forward pass: bands come first,
 * and each shape adds one weight to every band and takes the five picture lines after it. The
 * table stays local until Validate accepts it, so a failure hands out nothing half built. Lines
 * and words are views into the caller's text, which must stay alive during the parse.
 */
#include "game/rules/pattern_table_loader.h"

#include <charconv>
#include <vector>

#include "platform/engine/bounded_file.h"

namespace game {
namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        // After trailing blanks i is at the end and j equals it, so no empty word is added.
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

std::optional<int> ToInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be used up: "12x" stops at the x and is refused, as are an empty word
    // and a value too large for int.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

PatternTableLoad Fail(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

PatternTableLoad PatternTableLoader::Parse(std::string_view text, std::string_view sourceName) {
    // Split into numbered lines, dropping comments and blank lines.
    struct Line {
        int number;
        std::string_view text;
    };
    std::vector<Line> lines;
    int number = 0;
    // start passes text.size() only after the last line, so text without a final newline is read
    // to its end.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Counted before comments and blanks are dropped, so messages give the line number of the
        // source text.
        ++number;
        const auto first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos && line[first] != '#') lines.push_back({number, line});
        start = end + 1;
    }

    const std::string source(sourceName);
    auto at = [&](const Line& line, const std::string& what) {
        return source + " line " + std::to_string(line.number) + ": " + what;
    };

    PattemTableObj table;
    size_t i = 0;
    while (i < lines.size()) {
        const Line& line = lines[i++];
        const auto words = Words(line.text);
        // words[0] exists because each kept line has a character other than a blank.
        if (words[0] == "band") {
            // A band added after a shape would lack that shape's weight, and its later weights
            // would line up with the wrong shapes.
            if (!table.listPattemsInfor.empty()) return Fail(at(line, "bands must come before the first shape"));
            if (words.size() != 3) return Fail(at(line, "a band line is: band <level name> <Score>"));
            const auto level = LevelFromName(words[1]);
            if (!level) return Fail(at(line, "unknown level name \"" + std::string(words[1]) + "\""));
            const auto score = ToInt(words[2]);
            if (!score) return Fail(at(line, "the band's Score \"" + std::string(words[2]) + "\" is not an integer"));
            table.levelData.push_back({*level, *score, {}});
        } else if (words[0] == "shape") {
            if (words.size() < 2) return Fail(at(line, "a shape line is: shape <type name> <weight per band>"));
            const auto type = TypesFromName(words[1]);
            if (!type) return Fail(at(line, "unknown shape name \"" + std::string(words[1]) + "\""));
            if (words.size() - 2 != table.levelData.size()) {
                return Fail(at(line, "shape " + std::string(words[1]) + " has " + std::to_string(words.size() - 2) +
                                         " weights for " + std::to_string(table.levelData.size()) + " bands"));
            }
            for (size_t b = 0; b < table.levelData.size(); ++b) {
                const auto weight = ToInt(words[2 + b]);
                if (!weight) return Fail(at(line, "weight \"" + std::string(words[2 + b]) + "\" is not an integer"));
                // The shape itself is appended further down, once per pass as well, so weight i
                // and shape i stay in step.
                table.levelData[b].weight.push_back(*weight);
            }
            PattemInfor info;
            info.type = *type;
            for (int picture = 0; picture < 5; ++picture) {
                if (i >= lines.size()) return Fail(at(line, "shape " + std::string(words[1]) + " needs 5 picture lines"));
                // Rows come from the filtered lines, so comments and blank lines may stand between
                // them. Leading blanks are not stripped and make a row too long.
                const Line& row = lines[i++];
                std::string_view marks = row.text;
                while (!marks.empty() && (marks.back() == ' ' || marks.back() == '\t')) marks.remove_suffix(1);
                if (marks.size() != 5 || marks.find_first_not_of("X.") != std::string_view::npos) {
                    return Fail(at(row, "a picture line is 5 marks of 'X' (block) or '.' (empty)"));
                }
                // The first picture line fills entries 20..24, the fifth fills 0..4.
                const int patternRow = 4 - picture;  // the picture shows the top row first
                for (int col = 0; col < 5; ++col) info.grid[patternRow * 5 + col] = marks[col] == 'X';
            }
            table.listPattemsInfor.push_back(info);
        } else {
            return Fail(at(line, "expected a band or shape line, found \"" + std::string(words[0]) + "\""));
        }
    }

    if (auto problem = table.Validate()) return Fail(source + ": " + *problem);
    return {std::move(table), {}};
}

PatternTableLoad PatternTableLoader::LoadFile(const std::string& path) {
    const engine::BoundedFile::Result file = engine::BoundedFile::Read(path, kMaxFileBytes);
    if (!file.ok) return Fail("pattern table " + path + " cannot be opened: " + file.error);
    return Parse(file.text, path);
}

}  // namespace game
