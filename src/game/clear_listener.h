#pragma once

namespace game {

// The effects of a line clear: floating score and vanishing blocks.
class Brava_ClearListener {
public:
    virtual ~Brava_ClearListener() = default;
    // Prepare the floating-score pools (once, at scene start).
    virtual void PreloadScore() {}
    // Floating score at (x, y) in cells for a clear of numberLine lines.
    virtual void OnClearScore(float x, float y, int score, int numberLine) {}
    // A cleared block at cell (x = col, y = row) starts vanishing.
    virtual void OnBlockCleared(float x, float y, bool special) {}
};

}  // namespace game
