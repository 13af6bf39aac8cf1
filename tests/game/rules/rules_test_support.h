#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/board_mask.h"
#include "game/rules/pattern_table_loader.h"
#include "game/rules/piece_cells.h"
#include "game/rules/random_source.h"
#include "platform/engine/random.h"

namespace rules_test {

// A random source that answers from a script and records every request.
class ScriptedRandom final : public game::RandomSource {
public:
    std::deque<int> ints;       // answers to Range, in order; `fallback` when empty
    std::deque<float> values;   // answers to Value, in order; 0.5 when empty
    int fallback = 0;
    std::vector<std::pair<int, int>> rangeCalls;
    int valueCalls = 0;

    int Range(int minInclusive, int maxExclusive) override {
        rangeCalls.push_back({minInclusive, maxExclusive});
        int v = fallback;
        if (!ints.empty()) {
            v = ints.front();
            ints.pop_front();
        }
        if (maxExclusive <= minInclusive) return minInclusive;
        EXPECT_GE(v, minInclusive) << "scripted answer outside the asked range";
        EXPECT_LT(v, maxExclusive) << "scripted answer outside the asked range";
        return v;
    }
    float Value() override {
        ++valueCalls;
        if (values.empty()) return 0.5f;
        const float v = values.front();
        values.pop_front();
        return v;
    }
};

// A board from a picture, top row first: 'X' block, '.' empty.
inline game::BoardMask Board(const std::vector<std::string>& picture) {
    const int rows = static_cast<int>(picture.size());
    const int cols = static_cast<int>(picture.front().size());
    game::BoardMask board(rows, cols);
    for (int i = 0; i < rows; ++i) {
        for (int c = 0; c < cols; ++c) board.Set(rows - 1 - i, c, picture[i][c] == 'X');
    }
    return board;
}

// A board with each cell filled with probability `density`.
inline game::BoardMask RandomBoard(engine::Rng& rng, int rows, int cols, float density) {
    game::BoardMask board(rows, cols);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) board.Set(r, c, rng.Range(0.0f, 1.0f) < density);
    }
    return board;
}

// A piece of 1 to `maxCells` cells anywhere in -3..3, in any order (cells may repeat).
inline game::PieceCells RandomPiece(engine::Rng& rng, int maxCells = 6) {
    game::PieceCells piece;
    const int n = rng.Range(1, maxCells + 1);
    for (int i = 0; i < n; ++i) piece.Add({rng.Range(-3, 4), rng.Range(-3, 4)});
    return piece;
}

// The table shipped with the game.
inline game::PattemTableObj ShippedTable() {
    const auto load = game::PatternTableLoader::LoadFile(std::string(BP_SOURCE_DIR) + "/data/patterns.txt");
    EXPECT_TRUE(load.table.has_value()) << load.error;
    return load.table.value_or(game::PattemTableObj{});
}

}  // namespace rules_test
