#pragma once
#include <string>

#include "platform/engine/component.h"

namespace engine {
class PanelGroup;
class RectTransform;
}  // namespace engine

namespace screens {

class Brava_MainUIController;

// On the home panel: a tap on empty space goes back to the game.
class Brava_StartGameScript : public engine::Component {
public:
    // The screen hub of the scene; set by the scene builder.
    Brava_MainUIController* hub = nullptr;
    engine::RectTransform* rec = nullptr;
    engine::PanelGroup* group = nullptr;
    float duration = 0.3f;
    // The maker's developer account on the store.
    std::string developerId = "Brava+Studio";

    void Update() override;
    void StartPlayGame();
    void Middle();
    void MoreClick();
    void FbClick() {}
    void RateClick() {}
    void SetActive(bool active);
    void Reset() { SetActive(false); }

    static std::string DeveloperLink(const std::string& developerId);
};

}  // namespace screens
