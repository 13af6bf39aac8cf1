/*
 * Maps scene names to builder functions and switches between scenes. A background load does no
 * work ahead of time: Step counts frames to move its progress, then hands over to LoadScene once
 * activation is allowed. The registered builders, pending loads and active name share one static
 * state.
 */
#include "platform/engine/scene_manager.h"

#include <map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {
namespace {
struct SceneState {
    std::map<std::string, std::function<void()>> builders;
    std::vector<std::shared_ptr<AsyncOperation>> loads;
    std::string active;
    int nextId = 1;
};
SceneState& S() {
    static SceneState s;
    return s;
}
}  // namespace

// A second registration under the same name replaces the first builder.
void SceneManager::Register(const std::string& name, std::function<void()> builder) { S().builders[name] = std::move(builder); }
bool SceneManager::Has(const std::string& name) { return S().builders.count(name) != 0; }

void SceneManager::LoadScene(const std::string& name) {
    auto it = S().builders.find(name);
    if (it == S().builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    Engine::UnloadSceneObjects();
    Engine::BeginScene(S().nextId++);
    // Set before the builder runs, so the builder already sees the new scene's name.
    S().active = name;
    auto builder = it->second;  // the builder may register scenes
    builder();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene = name;
    if (!Has(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        // An unknown name yields a finished operation with progress 0, so a caller polling isDone
        // does not wait forever.
        op->done_ = true;
        return op;
    }
    S().loads.push_back(op);
    return op;
}

const std::string& SceneManager::activeSceneName() { return S().active; }

void SceneManager::Step() {
    auto& loads = S().loads;
    for (size_t i = 0; i < loads.size();) {
        auto op = loads[i];
        if (op->framesLoading < kLoadFrames) {
            ++op->framesLoading;
            // With three load frames the progress goes 0.3, 0.6, 0.9; activation comes in the
            // fourth Step at the earliest.
            op->progress_ = 0.9f * static_cast<float>(op->framesLoading) / kLoadFrames;
            ++i;
            continue;
        }
        if (!op->allowSceneActivation) {
            ++i;
            continue;
        }
        // Removed before loading because the builder may queue further loads. The index stays put,
        // as the next load slides into this slot.
        loads.erase(loads.begin() + static_cast<long>(i));
        LoadScene(op->scene);
        op->progress_ = 1;
        op->done_ = true;
    }
}

void SceneManager::Reset() {
    S().loads.clear();
    S().active.clear();
    S().builders.clear();
}

}  // namespace engine
