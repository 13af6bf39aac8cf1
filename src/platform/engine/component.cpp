/*
 * Keeps the enabled flag in step with the OnEnable and OnDisable hooks, and registers routines
 * with the component as their owner so that they can be stopped together.
 */
#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace engine {

// Stops the routines so that none resumes for an owner that no longer exists.
Component::~Component() { RoutineScheduler::StopAll(this); }

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && !owner_->destroyed() && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is already stored, but no hook runs on an object that is inactive or not yet
    // awake.
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enabledCalled_) {
        // Set before the hook, so a SetEnabled(false) made inside OnEnable still gets its
        // OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy() || owner_->destroyed()) {
        Log::Error("Coroutine couldn't be started because the game object '" + (owner_ ? owner_->name() : std::string("?")) +
                   "' is inactive!");
        return {};
    }
    return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(handle); }
void Component::StopAllRoutines() { RoutineScheduler::StopAll(this); }

}  // namespace engine
