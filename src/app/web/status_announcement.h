#pragma once
#include <cstddef>
#include <string>

namespace app {

// What a screen reader hears of the game: the score after a drop and the
// result at game over. A plain function of two frames' status.
struct PlayStatus {
    bool gameOver = false;  // the game-over screen has settled
    std::string score;      // as the game shows it; empty before a game
    std::string best;
};

class StatusAnnouncement {
public:
    // Longer texts are cut: a live region is read out whole.
    static constexpr std::size_t kMaxBytes = 200;
    // The text to announce now, or empty when nothing changed worth saying.
    static std::string Between(const PlayStatus& before, const PlayStatus& now);
};

}  // namespace app
