#include "screens/rate_star_ui_ctr.h"

#include "screens/popup_rate_ui_ctr.h"

namespace screens {

void Brava_RateStarUICtr::HandleClickStar() {
    if (!popupRate) return;
    popupRate->starNumber = starNumber;
    popupRate->HandleClickStar();
}

}  // namespace screens
