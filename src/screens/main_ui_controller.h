#pragma once
#include "game/screen_side.h"
#include "platform/engine/component.h"

namespace engine {
class GameObject;
}
namespace effects {
class Brava_FaderController;
}
namespace game {
class Brava_MainGameController;
}

namespace screens {

class Brava_InGameUICtr;
class Brava_LostUICtr;
class Brava_PauseUICtr;
class Brava_HomeUICtr;
class Brava_PopupRateUICtr;
class Brava_SoundTopbarListener;
class Brava_TimeController;

// The screen hub of the main scene: prepares every panel and starts games.
class Brava_MainUIController : public engine::Component, public game::Brava_ScreenSide {
public:
    static inline Brava_MainUIController* mainCanvas = nullptr;
    static Brava_MainUIController* Main() { return mainCanvas; }
    // Games started since the app was launched.
    static inline int timePlay = 0;

    Brava_InGameUICtr* inGameScript = nullptr;
    Brava_LostUICtr* lostScript = nullptr;
    Brava_PauseUICtr* pauseScript = nullptr;
    Brava_HomeUICtr* uiHomeHandler = nullptr;
    Brava_PopupRateUICtr* popupRate = nullptr;
    effects::Brava_FaderController* faderScript = nullptr;
    Brava_SoundTopbarListener* soundTopbarListener = nullptr;
    Brava_TimeController* timeCtr = nullptr;
    engine::GameObject* blur = nullptr;
    // The game hub the screens start games on; unset when the scene has no board.
    game::Brava_MainGameController* gameCtr = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Preload();
    void Reset(bool isIngame);
    // A new game from a screen (try again, the pause's restart): the game
    // hub's one new-game sequence, which comes back to Reset(true).
    void NewGame(bool forgetSaved);
    void StartGame() override { Reset(true); }
    void EffectGrid();
    void FadeIn();
    void FadeOut();

    // The analytics events of a game start, after the counters were raised.
    static void LogGameStart(int gamesStarted, int runGames);
    // Set once Start has run: the scene is up and the first game began.
    bool started() const { return started_; }

    // The wired panels, for code that holds the hub; each stops the program
    // with what was forgotten when the scene builder left it unset.
    Brava_InGameUICtr& header() const;
    Brava_LostUICtr& lost() const;
    Brava_PauseUICtr& pause() const;
    Brava_HomeUICtr& home() const;
    Brava_PopupRateUICtr& rate() const;
    effects::Brava_FaderController& fader() const;
    Brava_SoundTopbarListener& soundIcon() const;
    Brava_TimeController& timer() const;

private:
    bool started_ = false;
};

}  // namespace screens
