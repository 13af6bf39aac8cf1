#pragma once
#include <array>
#include <initializer_list>

#include "game/rules/vec2.h"
#include "platform/engine/wiring_assert.h"

namespace game {

// A piece as the rules see it: the ordered cells of its blocks in pattern
// coordinates. The first cell is the anchor of every placement test.
class PieceCells {
public:
    static constexpr int kMaxCells = 25;  // a 5 x 5 pattern

    PieceCells() = default;
    PieceCells(std::initializer_list<Vec2> cells) {
        for (Vec2 cell : cells) Add(cell);
    }

    void Add(Vec2 cell) {
        BP_ASSERT(size_ < kMaxCells, "a piece was given more than 25 cells");
        cells_[size_++] = cell;
    }
    int Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    const Vec2& operator[](int i) const { return cells_[i]; }
    const Vec2& Anchor() const {
        BP_ASSERT(size_ > 0, "the anchor of an empty piece was asked for");
        return cells_[0];
    }
    const Vec2* begin() const { return cells_.data(); }
    const Vec2* end() const { return cells_.data() + size_; }

    // The piece turned clockwise (as seen on screen) by quarterTurns quarter
    // turns about the pattern origin: each turn maps (row, col) to (-col, row).
    // The cell order, and so the anchor, is kept.
    PieceCells Rotated(int quarterTurns) const;

    bool operator==(const PieceCells& other) const;

private:
    std::array<Vec2, kMaxCells> cells_{};
    int size_ = 0;
};

}  // namespace game
