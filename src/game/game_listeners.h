#pragma once
#include "game/board_look.h"
#include "game/clear_listener.h"
#include "game/game_over_listener.h"
#include "game/score_listener.h"
#include "game/session_listener.h"
#include "game/sound_listener.h"

namespace game {

// Where the game's upward news goes. The scene assembly wires the screens
// in once; an unwired listener is a quiet default, so the board and tray
// also run alone in tests.
class Brava_GameListeners {
public:
    struct Set {
        Brava_SoundListener* sound = nullptr;
        Brava_ScoreListener* score = nullptr;
        Brava_ClearListener* clear = nullptr;
        Brava_GameOverListener* gameOver = nullptr;
        Brava_SessionListener* session = nullptr;
        Brava_BoardLook* look = nullptr;
    };

    // Replaces every listener; a null one falls back to its quiet default.
    static void Wire(const Set& set);
    // Every listener back to its default (tests, scene teardown).
    static void Clear() { Wire({}); }

    static Brava_SoundListener& Sound();
    static Brava_ScoreListener& Score();
    static Brava_ClearListener& LineClear();
    static Brava_GameOverListener& GameOver();
    static Brava_SessionListener& Session();
    static Brava_BoardLook& Look();
};

}  // namespace game
