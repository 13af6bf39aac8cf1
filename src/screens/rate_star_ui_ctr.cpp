/*
 * Passes this star's number to the popup before asking it to repaint, since the repaint reads that
 * number.
 */
#include "screens/rate_star_ui_ctr.h"

#include "platform/engine/wiring_assert.h"
#include "screens/popup_rate_ui_ctr.h"

namespace screens {

void Brava_RateStarUICtr::HandleClickStar() {
    BP_ASSERT(popupRate, "Brava_RateStarUICtr needs its popupRate set by the scene builder");
    popupRate->starNumber = starNumber;
    popupRate->HandleClickStar();
}

}  // namespace screens
