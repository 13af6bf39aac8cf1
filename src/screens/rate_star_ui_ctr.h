#pragma once
#include "platform/engine/component.h"

namespace engine {
class UIImage;
}

namespace screens {

class Brava_PopupRateUICtr;

// One star button of the rate popup.
class Brava_RateStarUICtr : public engine::Component {
public:
    engine::UIImage* starImg = nullptr;
    int starNumber = 1;
    Brava_PopupRateUICtr* popupRate = nullptr;

    void HandleClickStar();
};

}  // namespace screens
