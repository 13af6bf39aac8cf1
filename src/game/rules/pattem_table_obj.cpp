/*
 * Checks a table of 5 x 5 shapes and score bands, looks shapes up in it and draws one at random. A
 * draw first raises the caller's counter and tests it against the exception cycle; an exception
 * picks among four fixed shapes, otherwise the band for the score supplies the weights of the
 * pick. Weights and shapes are tied by position: entry i of a band belongs to entry i of the shape
 * list. Validate has to pass before a draw, which indexes both lists unchecked. Draw state stays
 * with the caller, in the counter and the random source.
 */
#include "game/rules/pattem_table_obj.h"

#include <algorithm>

#include "platform/engine/saturating.h"
#include "platform/engine/wiring_assert.h"

namespace game {
namespace {

// The cells of a shape moved so that its lowest row and leftmost column are 0.
std::vector<Vec2> Normalised(const PieceCells& cells) {
    // CellsOf yields rows and columns 0..4, so 5 is above them all and the first cell replaces it.
    int minRow = 5, minCol = 5;
    for (const Vec2& c : cells) {
        minRow = std::min(minRow, c.R);
        minCol = std::min(minCol, c.C);
    }
    std::vector<Vec2> out;
    for (const Vec2& c : cells) out.push_back({c.R - minRow, c.C - minCol});
    return out;
}

// Lists cells row by row from the bottom, the order CellsOf uses, so the two vectors can be
// compared directly.
std::vector<Vec2> Rectangle(int rows, int cols) {
    std::vector<Vec2> out;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) out.push_back({r, c});
    }
    return out;
}

int EffectiveWeight(const std::vector<int>& weights, size_t i, bool isOverBest) {
    // The override goes by list position, not by type, and replaces the band's weight: a 0 or a 10
    // at entry 1 both become 4.
    if (isOverBest && (i == 0 || i == 1 || i == 3)) return 4;
    return weights[i];
}

}  // namespace

ExceptionContext ExceptionContext::Of(const RulesConfig& rules, int storedTimePlay, int runTimePlay) {
    ExceptionContext c;
    c.isGetPatternException = rules.isGetPatternException;
    c.numberToCreatePatternException = rules.numberToCreatePatternException;
    c.numberPatternException = rules.numberPatternException;
    c.numberPlayException = rules.numberPlayException;
    c.storedTimePlay = storedTimePlay;
    c.runTimePlay = runTimePlay;
    return c;
}

std::optional<std::string> PattemTableObj::Validate() const {
    // Shapes: each of the 26 exactly once, none empty.
    std::array<int, kTypesCount> seen{};
    for (const PattemInfor& info : listPattemsInfor) {
        const int t = TypesIndex(info.type);
        // The range test must come first, because t indexes seen on the next line.
        if (t < 0 || t >= kTypesCount) return "a shape has an unknown type number " + std::to_string(t);
        if (++seen[t] > 1) return "shape " + std::string(TypesName(info.type)) + " is listed twice";
        if (std::none_of(info.grid.begin(), info.grid.end(), [](bool b) { return b; })) {
            return "shape " + std::string(TypesName(info.type)) + " has no block";
        }
    }
    for (int t = 0; t < kTypesCount; ++t) {
        if (seen[t] == 0) return "shape " + std::string(TypesName(TypesAt(t))) + " is missing";
    }
    // The scripted boards place I1, I2 and O2 as a straight 3, a straight 4
    // and a 3 x 3 square, unturned from their lowest-left block.
    const struct {
        Types type;
        std::vector<Vec2> cells;
        const char* what;
    } fixed[] = {{Types::I1, Rectangle(1, 3), "a straight line of 3 blocks"},
                 {Types::I2, Rectangle(1, 4), "a straight line of 4 blocks"},
                 {Types::O2, Rectangle(3, 3), "a 3 x 3 square"}};
    for (const auto& f : fixed) {
        // Vector equality also compares order. I1 pictured at (2,1), (2,2), (2,3) becomes (0,0),
        // (0,1), (0,2) and passes; an upright one becomes (0,0), (1,0), (2,0) and fails.
        if (Normalised(CellsOf(f.type)) != f.cells) {
            return "shape " + std::string(TypesName(f.type)) + " must be " + f.what;
        }
    }

    // Bands.
    if (levelData.empty()) return std::string("no score band");
    std::vector<bool> oneBlock;
    for (const PattemInfor& info : listPattemsInfor) {
        oneBlock.push_back(std::count(info.grid.begin(), info.grid.end(), true) == 1);
    }
    for (size_t b = 0; b < levelData.size(); ++b) {
        const LevelData& band = levelData[b];
        const std::string name = "band " + std::string(LevelName(band.level));
        // BandFor takes the first band whose bound exceeds the score, which is the right one only
        // while the bounds strictly rise.
        if (b > 0 && band.Score <= levelData[b - 1].Score) return name + " does not have a higher Score than the band before it";
        if (band.weight.size() < 4) return name + " has " + std::to_string(band.weight.size()) + " weights, needs at least 4";
        // Must precede the loop, which uses the weight's position to index the shapes and
        // oneBlock. Fewer weights than shapes is allowed; the shapes beyond them are then never
        // picked by weight.
        if (band.weight.size() > listPattemsInfor.size()) return name + " has more weights than there are shapes";
        bool reachable = false;
        for (size_t i = 0; i < band.weight.size(); ++i) {
            if (band.weight[i] < 0) return name + " has a negative weight for " + std::string(TypesName(listPattemsInfor[i].type));
            // The over-best override cannot undo this, since it only sets weights to 4.
            if (band.weight[i] > 0 && oneBlock[i]) reachable = true;
        }
        if (!reachable) return name + " gives no one-block shape a positive weight, so a deal may find no fitting piece";
    }
    return std::nullopt;
}

int PattemTableObj::IndexOf(Types type) const {
    for (size_t i = 0; i < listPattemsInfor.size(); ++i) {
        if (listPattemsInfor[i].type == type) return static_cast<int>(i);
    }
    return -1;
}

PieceCells PattemTableObj::CellsOf(Types type) const {
    PieceCells cells;
    const int index = IndexOf(type);
    if (index < 0) return cells;
    const auto& grid = listPattemsInfor[index].grid;
    for (int j = 0; j < 25; ++j) {
        // Entry 7 becomes row 1, column 2. Ascending j makes the lowest, then leftmost block the
        // first cell, which is the piece's anchor.
        if (grid[j]) cells.Add({j / 5, j % 5});
    }
    return cells;
}

Types PattemTableObj::GetTypeFromString(std::string_view text) const {
    for (const PattemInfor& info : listPattemsInfor) {
        if (TypesName(info.type) == text) return info.type;
    }
    return Types::O0;
}

const LevelData& PattemTableObj::BandFor(int score) const {
    BP_ASSERT(!levelData.empty(), "a band was asked of a pattern table that was not validated");
    for (const LevelData& band : levelData) {
        // With bounds 100 and 300, a score of 99 takes the first band, 100 already takes the
        // second, and 300 or more falls through to the last.
        if (band.Score > score) return band;
    }
    return levelData.back();
}

bool PattemTableObj::CheckException(DrawCounter& counter, const ExceptionContext& context) {
    // Raised before any early return, so draws in games that never qualify also move the cycle on.
    ++counter.count;
    const int64_t n = context.numberToCreatePatternException;
    const int64_t m = context.numberPatternException;
    const int64_t p = context.numberPlayException;
    if (!context.isGetPatternException) return false;
    if (counter.count <= n) return false;
    // Remote numbers: the cycle's end holds at the top rather than wrapping.
    if (counter.count >= engine::Saturating::Add(engine::Saturating::Add(n, m), int64_t{1})) {
        // With N = 15 and M = 3, counts 16 to 18 can be exceptions; the draw that reaches 19
        // restarts the cycle as its ordinary draw number 1, hence 1 and not 0.
        counter.count = 1;
        return false;
    }
    if (context.storedTimePlay < 2) return false;
    // A period of 0 has no multiples to test, so it switches exception draws off before the
    // remainder is taken.
    if (p == 0) return false;
    return engine::Saturating::Mod<int64_t>(context.runTimePlay, p) == 0;
}

Types PattemTableObj::GetTypeException(RandomSource& random) {
    switch (random.Range(0, 6)) {
        case 0:
        case 1: return Types::O2;
        case 2: return Types::I2;
        case 3:
        case 4: return Types::I3;
        default: return Types::L1;
    }
}

// A band has a few dozen weights: the 256-bit vector loop AVX2 builds would
// make of the sum, with its set-up and tail, measured slower than the
// 128-bit one every x86-64 build has.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
[[gnu::target("prefer-vector-width=128")]]
#endif
int PattemTableObj::WeightedPick(const std::vector<int>& weights, bool isOverBest, RandomSource& random) {
    // Summed in 64 bits, because int weights can add up to more than an int holds.
    int64_t total = 0;
    for (size_t i = 0; i < weights.size(); ++i) total += EffectiveWeight(weights, i, isOverBest);
    if (total <= 0) return 0;
    // Range takes an int bound, so the total is capped. For weights 2, 0, 3, 1 without the
    // override, r is 0..5; r = 2 passes the running sums 2 and 2 and stops at 5, giving index 2.
    // An entry of weight 0 never wins, as it leaves the sum unchanged.
    const int r = random.Range(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
    int64_t running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += EffectiveWeight(weights, i, isOverBest);
        if (running > r) return static_cast<int>(i);
    }
    return 0;
}

ShapeDraw PattemTableObj::Draw(int score, bool isOverBest, DrawCounter& counter,
                               const ExceptionContext& context, RandomSource& random) const {
    if (CheckException(counter, context)) return {GetTypeException(random), true};
    const int index = WeightedPick(BandFor(score).weight, isOverBest, random);
    return {listPattemsInfor[index].type, false};
}

}  // namespace game
