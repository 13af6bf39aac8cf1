/*
 * Turns a tap on the icon into PauseGame on the hub's panel, if IconTap::Begin accepts it.
 */
#include "screens/pause_game_listener.h"

#include "screens/icon_tap.h"
#include "screens/main_ui_controller.h"
#include "screens/pause_ui_ctr.h"

namespace screens {

void Brava_PauseGameListener::OnMouseUpAsButton() {
    if (!IconTap::Begin(transform(), onClick)) return;
    if (hub) hub->pause().PauseGame();
}

}  // namespace screens
