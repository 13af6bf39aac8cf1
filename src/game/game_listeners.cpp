/*
 * Holds one program-wide set of listener pointers that are never null, so callers use the
 * accessors without a check. Wire replaces the whole set at once and puts a shared default object
 * wherever it is given null. The set does not own its listeners, so a wired object must stay alive
 * until another Wire or Clear replaces it.
 */
#include "game/game_listeners.h"

namespace game {
namespace {

struct Wired {
    Brava_SoundListener* sound;
    Brava_ScoreListener* score;
    Brava_ClearListener* clear;
    Brava_GameOverListener* gameOver;
    Brava_SessionListener* session;
    Brava_BoardLook* look;
};

template <class T>
T* Quiet() {
    static T quiet;
    return &quiet;
}

Wired& Current() {
    // Built on first use, so a call made before Wire already finds the defaults.
    static Wired wired{Quiet<Brava_SoundListener>(),  Quiet<Brava_ScoreListener>(),   Quiet<Brava_ClearListener>(),
                       Quiet<Brava_GameOverListener>(), Quiet<Brava_SessionListener>(), Quiet<Brava_BoardLook>()};
    return wired;
}

template <class T>
T* OrQuiet(T* listener) {
    return listener ? listener : Quiet<T>();
}

}  // namespace

void Brava_GameListeners::Wire(const Set& set) {
    Current() = {OrQuiet(set.sound),    OrQuiet(set.score),   OrQuiet(set.clear),
                 OrQuiet(set.gameOver), OrQuiet(set.session), OrQuiet(set.look)};
}

Brava_SoundListener& Brava_GameListeners::Sound() { return *Current().sound; }
Brava_ScoreListener& Brava_GameListeners::Score() { return *Current().score; }
Brava_ClearListener& Brava_GameListeners::LineClear() { return *Current().clear; }
Brava_GameOverListener& Brava_GameListeners::GameOver() { return *Current().gameOver; }
Brava_SessionListener& Brava_GameListeners::Session() { return *Current().session; }
Brava_BoardLook& Brava_GameListeners::Look() { return *Current().look; }

}  // namespace game
