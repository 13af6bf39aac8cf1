/*
 * Marks the component's object in Awake so that scene loads leave it in place.
 */
#include "screens/dont_destroy_on_load_obj.h"

#include "platform/engine/game_object.h"

namespace screens {

void DontDestroyOnLoadObj::Awake() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

}  // namespace screens
