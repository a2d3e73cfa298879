/*
 * Hands a component's enabling, routines and removal to the engine, which holds the lists and runs
 * the hooks.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace gatehold::platform {

Component::~Component() {
    if (listed_) Engine::Unlist(*this);
}

// Needs an attached component: owner_ is null until then.
Transform& Component::transform() const { return owner_->transform; }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again stops here, so the engine syncs only on a real change.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Not attached yet (set while being configured): the flag is all there is.
    if (owner_) Engine::SyncComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return Engine::StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { Engine::StopRoutine(handle); }
void Component::StopAllRoutines() { Engine::StopRoutines(this); }

}  // namespace gatehold::platform
