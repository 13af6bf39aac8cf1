/*
 * Gives the scene manager one builder for the loading scene and one for the main scene, whose
 * values live in a single shared static.
 */
#include "app/scenes.h"

#include "app/loading_scene.h"
#include "app/main_scene.h"
#include "platform/engine/scene_manager.h"
#include "screens/bootrap.h"

namespace app {

MainSceneValues& MainValues() {
    static MainSceneValues values;
    return values;
}

void RegisterScenes() {
    engine::SceneManager::Register(kLoadingSceneName, [] { BuildLoadingScene(LoadingValues()); });
    engine::SceneManager::Register(screens::Brava_Bootrap::kMainScene, [] { BuildMainScene(MainValues()); });
}

}  // namespace app
