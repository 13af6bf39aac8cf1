#include "app/web/status_announcement.h"

namespace app {

std::string StatusAnnouncement::Between(const PlayStatus& before, const PlayStatus& now) {
    std::string text;
    if (now.gameOver && !before.gameOver) {
        text = "Game over. Score " + now.score + ". Best " + now.best + ".";
    } else if (!now.gameOver && !now.score.empty() && !before.score.empty() && now.score != before.score) {
        // The first score seen is the start's, not a drop's.
        text = "Score " + now.score;
    }
    if (text.size() > kMaxBytes) text.resize(kMaxBytes);
    return text;
}

}  // namespace app
