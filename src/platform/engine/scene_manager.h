#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

// A scene load in progress. Like the engine it imitates, loading stops at
// 0.9 until activation is allowed; the scene's objects appear only then.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class SceneManager;
    std::string scene;
    float progress_ = 0;
    bool done_ = false;
    int framesLoading = 0;
};

class SceneManager {
public:
    // A builder creates the scene's objects; it runs when the scene activates.
    static void Register(const std::string& name, std::function<void()> builder);
    static bool Has(const std::string& name);
    // Replaces the current scene at once (objects that survive loads stay).
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static const std::string& activeSceneName();
    // Engine side: advances background loads once a frame.
    static void Step();
    static void Reset();
    // Frames a background load takes before it reaches 0.9.
    static constexpr int kLoadFrames = 3;
};

}  // namespace engine
