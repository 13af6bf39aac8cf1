#pragma once
#include "platform/engine/component.h"

namespace engine {
class GameObject;
}
namespace effects {
class Brava_FaderController;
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
class Brava_MainUIController : public engine::Component {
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

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Preload();
    void Reset(bool isIngame);
    void EffectGrid();
    void FadeIn();
    void FadeOut();

    // The analytics events of a game start, after the counters were raised.
    static void LogGameStart(int gamesStarted, int runGames);
    // Set once Start has run: the scene is up and the first game began.
    bool started() const { return started_; }

private:
    // The panels the scene builder sets; a missing one stops the program.
    void RequirePanels() const;
    bool started_ = false;
};

}  // namespace screens
