#pragma once
#include <functional>
#include <string>

namespace game {

// The few calls the board and the play components make into the screens
// (sound player, header score, floating scores, game-over screen, palette).
// The scene assembly fills them in; an empty hook is simply skipped, so the
// board and tray also run alone in tests.
class Brava_GameHooks {
public:
    // Sound numbers of the sound table used by the play side.
    static constexpr int SoundStop = 4;
    static constexpr int SoundPutFall = 6;
    static constexpr int SounCollect1 = 11;
    static constexpr int SounCollect2 = 12;
    static constexpr int SounReady = 14;

    // MainAudio: play a sound by its number.
    static inline std::function<void(int)> playSound;
    // Header: add points to the running score and count up.
    static inline std::function<void(int)> upScoreTxt;
    // Header: the score of a resumed game.
    static inline std::function<void(int)> setScoreContinue;
    // Header: the running score of the game.
    static inline std::function<int()> currentScore;
    // Header: the game's score has passed the stored best.
    static inline std::function<bool()> isOverBest;
    // Header: back to score 0 and best 0 (end of the tutorial).
    static inline std::function<void()> resetScoreAndBest;
    // Floating score at (x, y) in cells for a clear of numberLine lines.
    static inline std::function<void(float x, float y, int score, int numberLine)> delayShowScore;
    // Decoration: a cleared block at cell (x = col, y = row) starts vanishing.
    static inline std::function<void(float x, float y, bool special)> blockCleared;
    // Analytics glue: the board was emptied for a new game (replay counter
    // and level-start event).
    static inline std::function<void()> boardEmptied;
    // Camera fitter: the board size to fit the layout to.
    static inline std::function<void(int numberRow, int numberCol)> fitScreen;
    // Floating-score controller: prepare its pools.
    static inline std::function<void()> preloadScore;
    // Header: arm the new-best effect for a fresh game.
    static inline std::function<void()> setResetScore;
    // Screen hub: games started in this run of the app.
    static inline std::function<int()> runTimePlay;
    // Game-over screen: start the sequence (with grey-out when true).
    static inline std::function<void(bool)> gameOver;
    // Game-over screen: its try-again action (autoplay).
    static inline std::function<void()> tryAgain;
    // Game-over screen: automatic mode (a loss goes straight to GameOver).
    static inline std::function<void(bool)> setAutoGameOver;
    // Palette: sprite of an index (0 highlight, 1 normal) and of a grey level.
    static inline std::function<std::string(int)> spriteData;
    static inline std::function<std::string(float)> spriteGray;

    static void PlaySound(int sound) {
        if (playSound) playSound(sound);
    }
    static std::string SpriteData(int index) {
        return spriteData ? spriteData(index) : "block_" + std::to_string(index);
    }
    static std::string SpriteGray(float level) {
        if (spriteGray) return spriteGray(level);
        // Until the palette is wired: the normal picture, or the grey one.
        return level < 0.05f ? SpriteData(1) : SpriteData(10);
    }
    static int CurrentScore() { return currentScore ? currentScore() : 0; }
    static bool IsOverBest() { return isOverBest ? isOverBest() : false; }
    // Every hook back to empty (tests, scene teardown).
    static void Clear() {
        playSound = {};
        upScoreTxt = {};
        setScoreContinue = {};
        currentScore = {};
        isOverBest = {};
        resetScoreAndBest = {};
        delayShowScore = {};
        boardEmptied = {};
        fitScreen = {};
        preloadScore = {};
        setResetScore = {};
        runTimePlay = {};
        gameOver = {};
        tryAgain = {};
        setAutoGameOver = {};
        spriteData = {};
        spriteGray = {};
    }
};

}  // namespace game
