/*
 * Keeps the current mirror in engine-scoped state. The pointer starts non-null and Set replaces
 * null with a default mirror, so Current can dereference it without a check.
 */
#include "matches/ProgressMirror.h"

#include "platform/engine/EngineScopedState.h"

namespace gatehold {
namespace {

struct State {
    std::shared_ptr<ProgressMirror> mirror = std::make_shared<ProgressMirror>();
};

State& Statics() { return platform::EngineScopedState<State>(); }

}  // namespace

ProgressMirror& ProgressMirror::Current() { return *Statics().mirror; }

void ProgressMirror::Set(std::shared_ptr<ProgressMirror> mirror) {
    Statics().mirror = mirror ? std::move(mirror) : std::make_shared<ProgressMirror>();
}

}  // namespace gatehold
