/*
 * Asks the engine in Awake to carry this component's object across scenes.
 */
#include "screens/keep_camvas.h"

#include "platform/engine/game_object.h"

namespace screens {

void KeepCamvas::Awake() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

}  // namespace screens
