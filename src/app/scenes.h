#pragma once

namespace app {

// Registers the loading scene and "MainScene" with the scene manager; the
// app then loads the loading scene first.
void RegisterScenes();

}  // namespace app
