#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"

namespace engine {

class IAudioBackend;
class IAppBackend;

// The frame loop and the world of scene objects. One instance per process,
// reached through static calls like the rest of the engine.
class Engine {
public:
    struct Config {
        int screenWidth = 540;
        int screenHeight = 960;
        bool virtualRealTime = false;  // headless: real time follows the frames
        uint64_t seed = 0;
        bool seedGiven = false;
    };

    static void Init(const Config& config);
    // Destroys every object (persistent ones too) and resets every engine
    // service, so a test or a restart begins from nothing.
    static void Shutdown();
    static bool initialized();

    // One frame: clock, main-thread queue, input, scene activation, Start,
    // Update, routines, tweens, LateUpdate, end-of-frame destruction.
    static void Frame(double unscaledDelta);

    // Application events, delivered to every active component.
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);

    static void SetAudioBackend(IAudioBackend* backend);
    static IAudioBackend* audioBackend();
    static void SetAppBackend(IAppBackend* backend);
    static IAppBackend* appBackend();

    // World access.
    static const std::vector<std::unique_ptr<GameObject>>& roots();
    static int currentSceneId();
    static constexpr int kPersistentScene = -1;
    // Destroys every non-persistent root object right away (scene unload).
    static void UnloadSceneObjects();
    static void BeginScene(int sceneId);
    // Number of live objects, for leak checks in tests.
    static size_t ObjectCount();

    // Used by GameObject.
    static void AddRoot(std::unique_ptr<GameObject> object);
    static std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    static void QueueDestroy(GameObject* object);

private:
    static void DestroyNow(GameObject* object);
};

}  // namespace engine
