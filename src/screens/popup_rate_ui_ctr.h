#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
}

namespace screens {

class Brava_MainUIController;

class Brava_RateStarUICtr;

// The rate popup: one to five stars, submit, close.
class Brava_PopupRateUICtr : public engine::Component {
public:
    // The screen hub of the scene; set by the scene builder.
    Brava_MainUIController* hub = nullptr;
    static constexpr const char* kRateInPopup = "rate_inpopup_key";

    std::vector<Brava_RateStarUICtr*> starList;
    engine::GameObject* submit = nullptr;
    engine::GameObject* textRate = nullptr;
    std::string starOn = "star_on";
    std::string starOff = "star_off";
    int starNumber = 5;
    engine::GameObject* popup = nullptr;
    engine::GameObject* pannel = nullptr;

    Brava_PopupRateUICtr() { starList.reserve(5); }
    void Preload();
    void InitPopup();
    void ShowPopup();
    void HandleClickStar();
    void HandleSubmit();
    void HandleRate5Star();
    void HandleRate4Star();
    void CloseBtn();
    void HidePopup();
    static std::string GetRateLink();
    bool shown() const;

private:
    // Delayed calls hold a weak copy: they do nothing once the scene is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace screens
