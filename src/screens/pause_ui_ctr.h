#pragma once
#include <string>

#include "platform/engine/component.h"

namespace engine {
class PanelGroup;
class UIImage;
}  // namespace engine

namespace screens {

class Brava_MainUIController;

// The pause panel and its buttons; also owns the stored sound switch.
class Brava_PauseUICtr : public engine::Component {
public:
    // The screen hub of the scene; set by the scene builder.
    Brava_MainUIController* hub = nullptr;
    engine::PanelGroup* group = nullptr;
    engine::UIImage* soundIgame = nullptr;
    std::string soundOn = "icon_sound_on";
    std::string soundOff = "icon_sound_off";
    bool isFading = false;

    void PreLoad();
    void Reset();
    void SetActive(bool active);
    void CheckSound();
    void PauseGame();
    void UnPause();
    void SoundClick();
    void Restart();
    void HomeBtn();
    void Exit();
    void RateClick();
    void PrivacyPolicy();
    void SoundBGClick() {}
    void OffFading() { isFading = false; }
    void MidleTryAgain();

    // The sound toggle shared by the panel and the sound icon: flips the
    // stored switch and the mute state; true when sound is now on.
    static bool ToggleSound();

private:
    bool restartPending_ = false;
};

}  // namespace screens
