#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/piece_cells.h"
#include "game/rules/random_source.h"
#include "game/rules/rules_config.h"
#include "game/rules/types.h"

namespace game {

// One shape of the table: entry j of `grid` is the cell at pattern row j / 5
// and pattern column j % 5; rows count upward, columns to the right.
struct PattemInfor {
    Types type = Types::O0;
    std::array<bool, 25> grid{};
};

// A score band: it applies to scores below `Score` (the bound is exclusive);
// `weight[i]` is the draw weight of listPattemsInfor[i].
struct LevelData {
    Level level = Level::Level_1;
    int Score = 0;
    std::vector<int> weight;
};

// The draw counter of the exception mode: draws since the start of the game.
struct DrawCounter {
    int count = 0;
};

// What the exception test needs besides the counter.
struct ExceptionContext {
    bool isGetPatternException = false;
    int64_t numberToCreatePatternException = 15;  // N: ordinary draws per cycle
    int64_t numberPatternException = 3;           // M: exception draws per cycle
    int64_t numberPlayException = 3;              // P: only in every P-th game of a run
    int storedTimePlay = 0;                       // games started ever ("timeplay")
    int runTimePlay = 0;                          // games started in this run of the app

    // The cycle's tuning from `rules`, with the two game counters.
    static ExceptionContext Of(const RulesConfig& rules, int storedTimePlay, int runTimePlay);
};

// One drawn shape and whether it came from the exception mode.
struct ShapeDraw {
    Types type = Types::O0;
    bool exception = false;
};

// The pattern table: the shapes and the weighted, score-banded draw.
class PattemTableObj {
public:
    std::vector<PattemInfor> listPattemsInfor;
    std::vector<LevelData> levelData;

    // Nothing when the table can be trusted; otherwise one message naming the
    // first problem: a shape missing or listed twice, a shape without blocks,
    // I1 / I2 / O2 not the straight 3, straight 4 and 3 x 3 square the
    // scripted boards need, no band, bands out of order, a band with fewer
    // than 4 weights, more weights than shapes or a negative weight, or a
    // band in which no one-block shape has a positive weight (the deal needs
    // a shape that fits whenever a cell is free).
    std::optional<std::string> Validate() const;

    // Index of the shape in listPattemsInfor, or -1.
    int IndexOf(Types type) const;
    // The shape's cells in ascending entry order (row by row from the
    // bottom, left to right): the first is the lowest, then leftmost, block.
    PieceCells CellsOf(Types type) const;
    // The type of the first entry whose name is `text`; O0 if none is.
    Types GetTypeFromString(std::string_view text) const;

    // The band of `score`: the first whose Score is greater, else the last.
    const LevelData& BandFor(int score) const;

    // One drawn shape: the exception shape when the exception test says so,
    // else a weighted pick from the band of `score` (with isOverBest, entries
    // 0, 1 and 3 weigh 4 for this draw).
    ShapeDraw Draw(int score, bool isOverBest, DrawCounter& counter, const ExceptionContext& context,
                   RandomSource& random) const;
    Types GetFixedRandomType(int score, bool isOverBest, DrawCounter& counter,
                             const ExceptionContext& context, RandomSource& random) const {
        return Draw(score, isOverBest, counter, context, random).type;
    }

    // Raises the counter, then answers whether this draw is an exception
    // draw: N ordinary draws, then M exception draws, in every P-th game of
    // the run once at least 2 games were ever started.
    static bool CheckException(DrawCounter& counter, const ExceptionContext& context);
    // k uniform in 0..5: 0-1 -> O2, 2 -> I2, 3-4 -> I3, 5 -> L1.
    static Types GetTypeException(RandomSource& random);
    // Weighted pick of an index: r uniform in 0..total-1, the first index
    // whose running sum exceeds r; 0 when the total is 0.
    static int WeightedPick(const std::vector<int>& weights, bool isOverBest, RandomSource& random);
};

}  // namespace game
