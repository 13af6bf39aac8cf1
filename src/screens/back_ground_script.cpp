/*
 * Forwards visibility to the component's game object, switching it as a whole.
 */
#include "screens/back_ground_script.h"

#include "platform/engine/game_object.h"

namespace screens {

void BackGroundScript::SetActive(bool active) { gameObject()->SetActive(active); }

}  // namespace screens
