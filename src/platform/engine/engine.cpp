/*
 * Keeps the tree of scene objects alive and drives it frame by frame. A root is owned by the
 * world's list and a child by its parent, so freeing an object means taking it out of one of those
 * lists. During a frame objects are normally only queued for destruction, which lets the component
 * pointers gathered at the start of a phase outlive the hooks that run in it. Each phase of the
 * frame feeds the next, so the order of calls matters: input is settled before game logic, and
 * queued objects go last.
 */
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/application.h"
#include "platform/engine/audio.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/player_prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/render.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/tap_targets.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"

namespace engine {
namespace {
// The pointers in pendingDestroy and scratch, and both backends, are borrowed. Only roots owns
// what it holds.
struct World {
    bool initialized = false;
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<GameObject*> pendingDestroy;
    std::vector<Component*> scratch;  // reused every frame, never shrinks
    int sceneId = 0;
    IAudioBackend* audio = nullptr;
    IAppBackend* app = nullptr;
};
// A function-local static is built on first use, so code running during static initialisation can
// reach it too.
World& W() {
    static World w;
    return w;
}

// Tests only an object's own flag, and the walk still enters the children of an inactive object.
// Components below an inactive parent can therefore be listed, which is why callers check
// isActiveAndEnabled() before a hook.
void GatherActive(std::vector<Component*>& out) {
    out.clear();
    for (size_t i = 0; i < W().roots.size(); ++i) {
        W().roots[i]->ForEachDescendant([&out](GameObject& o) {
            if (o.destroyed() || !o.activeSelf()) return;
            for (auto& c : o.components()) out.push_back(c.get());
        });
    }
}
}  // namespace

void Engine::Init(const Config& config) {
    if (W().initialized) Shutdown();
    W().initialized = true;
    Time::Reset();
    Time::UseVirtualRealTime(config.virtualRealTime);
    Screen::SetSize(config.screenWidth, config.screenHeight);
    // Without seedGiven the generator is left as it was; a seed of 0 counts as a real seed when
    // the flag is set.
    if (config.seedGiven) Random::InitState(config.seed);
}

void Engine::Shutdown() {
    auto& w = W();
    // Everything goes, persistent objects too; hooks may queue more work.
    while (!w.roots.empty()) {
        // The last root is read afresh on each pass because hooks may add or remove roots.
        // DestroyNow takes the object out of the list, which is what ends the loop.
        GameObject* last = w.roots.back().get();
        DestroyNow(last);
    }
    // The clearing comes after the objects are gone, so that work queued by their last hooks is
    // dropped as well. Both backends stay attached.
    w.pendingDestroy.clear();
    RoutineScheduler::Clear();
    Tweens::Clear();
    MainThreadQueue::Clear();
    Input::Reset();
    Shader::Reset();
    SceneManager::Reset();
    TapTargets::Clear();
    Application::Reset();
    AudioListener::SetVolume(1);
    w.sceneId = 0;
    w.initialized = false;
}

bool Engine::initialized() { return W().initialized; }

void Engine::Frame(double unscaledDelta) {
    auto& w = W();
    // 1. Clock.
    Time::BeginFrame(unscaledDelta);
    // 2. Callbacks that outside services delivered from their threads.
    MainThreadQueue::Drain();
    // 3. Input edges, then UI clicks and collider touches.
    Input::BeginFrame();
    Input::Dispatch();
    // 4. Background scene loads that may activate now.
    SceneManager::Step();
    // 5. Start for components that have not started, then Update.
    GatherActive(w.scratch);
    for (size_t i = 0; i < w.scratch.size(); ++i) {
        Component* c = w.scratch[i];
        if (!c->started_ && c->isActiveAndEnabled()) {
            // Set before the call, so Start runs once even if it leads back here.
            c->started_ = true;
            c->Start();
        }
    }
    // A second pass, so that the Start calls of this list are over before the first Update. A
    // component enabled too late for the first pass waits for the next frame.
    for (size_t i = 0; i < w.scratch.size(); ++i) {
        Component* c = w.scratch[i];
        if (c->started_ && c->isActiveAndEnabled()) c->Update();
    }
    // 6. Routines, then tweens.
    RoutineScheduler::Step();
    Tweens::Update();
    // 7. LateUpdate.
    GatherActive(w.scratch);
    // The fresh list includes objects made during Update, but those have not started and get no
    // LateUpdate until a later frame.
    for (size_t i = 0; i < w.scratch.size(); ++i) {
        Component* c = w.scratch[i];
        if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
    // 8. Objects destroyed during the frame are freed now.
    while (!w.pendingDestroy.empty()) {
        GameObject* o = w.pendingDestroy.back();
        // Popped before the call because DestroyNow edits this same vector and hooks may queue
        // more objects.
        w.pendingDestroy.pop_back();
        DestroyNow(o);
    }
}

void Engine::SendApplicationPause(bool paused) {
    // The state changes first, so a hook that asks Application sees the new value.
    Application::SetPaused(paused);
    GatherActive(W().scratch);
    auto list = W().scratch;  // hooks may create objects
    for (Component* c : list)
        if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Engine::SendApplicationFocus(bool focused) {
    Application::SetFocused(focused);
    GatherActive(W().scratch);
    auto list = W().scratch;
    for (Component* c : list)
        if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

void Engine::SetAudioBackend(IAudioBackend* backend) {
    W().audio = backend;
    // A backend attached late still hears the listener's current volume.
    if (backend) backend->SetListenerVolume(AudioListener::volume());
}
IAudioBackend* Engine::audioBackend() { return W().audio; }
void Engine::SetAppBackend(IAppBackend* backend) { W().app = backend; }
IAppBackend* Engine::appBackend() { return W().app; }

const std::vector<std::unique_ptr<GameObject>>& Engine::roots() { return W().roots; }
int Engine::currentSceneId() { return W().sceneId; }
void Engine::BeginScene(int sceneId) { W().sceneId = sceneId; }

void Engine::UnloadSceneObjects() {
    auto& roots = W().roots;
    // Backwards, since DestroyNow erases the entry at i. Hooks can shrink the list further, hence
    // the second bounds test.
    for (size_t i = roots.size(); i-- > 0;) {
        if (i >= roots.size()) continue;
        if (!roots[i]->persistent()) DestroyNow(roots[i].get());
    }
}

// Counts inactive objects too, and queued ones until they are freed.
size_t Engine::ObjectCount() {
    size_t n = 0;
    for (auto& r : W().roots) r->ForEachDescendant([&n](GameObject&) { ++n; });
    return n;
}

void Engine::AddRoot(std::unique_ptr<GameObject> object) { W().roots.push_back(std::move(object)); }

// Hands ownership to the caller, so dropping the result frees the object. Returns null if the
// object is not a root.
std::unique_ptr<GameObject> Engine::TakeRoot(GameObject* object) {
    auto& roots = W().roots;
    auto it = std::find_if(roots.begin(), roots.end(), [object](auto& r) { return r.get() == object; });
    if (it == roots.end()) return nullptr;
    auto owned = std::move(*it);
    roots.erase(it);
    return owned;
}

void Engine::QueueDestroy(GameObject* object) {
    auto& p = W().pendingDestroy;
    // Only records the object, once. Its destroyed flag stays false and its hooks go on until
    // DestroyNow.
    if (std::find(p.begin(), p.end(), object) == p.end()) p.push_back(object);
}

void Engine::DestroyNow(GameObject* object) {
    // Hooks first (OnDisable, OnDestroy), then nothing may refer to it.
    object->MarkDestroyed();
    // Runs after the hooks, so a tween they started on these objects is ended too. Erasing queue
    // entries matters when a child and its parent are both queued: once the parent is freed, the
    // child's entry would dangle.
    object->ForEachDescendant([](GameObject& o) {
        Tweens::Kill(&o);
        TapTargets::Unregister(&o);
        Input::ForgetObject(&o);
        auto& p = W().pendingDestroy;
        p.erase(std::remove(p.begin(), p.end(), &o), p.end());
    });
    if (GameObject* parent = object->parent_) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [object](auto& c) { return c.get() == object; });
        if (it != siblings.end()) {
            // Moved out before the erase, so the destructors run when the list is already
            // consistent.
            auto owned = std::move(*it);
            siblings.erase(it);
        }
    } else {
        auto owned = TakeRoot(object);
    }
}

}  // namespace engine
