/*
 * Reports a dependency status chosen beforehand through a callback on a worker thread, and counts
 * how often it was asked. The status and the count share one FirebaseAppState, so
 * SetDependencyStatus affects only checks started after it.
 */
#include "platform/services/FirebaseApp.h"

#include "platform/engine/EngineScopedState.h"
#include "platform/services/WorkerThread.h"

namespace gatehold::platform {

namespace {
struct FirebaseAppState {
    FirebaseDependencyStatus status = FirebaseDependencyStatus::Available;
    int checks = 0;
};
FirebaseAppState& State() { return EngineScopedState<FirebaseAppState>(); }
}  // namespace

const char* ToString(FirebaseDependencyStatus status) {
    switch (status) {
        case FirebaseDependencyStatus::Available: return "Available";
        case FirebaseDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case FirebaseDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case FirebaseDependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case FirebaseDependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case FirebaseDependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case FirebaseDependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case FirebaseDependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // case in the switch, compilers can warn when a new enumerator is left out.
    return "UnavailableOther";
}

void FirebaseApp::SetDependencyStatus(FirebaseDependencyStatus status) { State().status = status; }

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(FirebaseDependencyStatus)> done) {
    auto& s = State();
    ++s.checks;
    // Copied on the calling thread, so the worker's job uses its own value and does not touch the
    // shared state.
    const FirebaseDependencyStatus status = s.status;
    RunOnWorkerThread([status, done = std::move(done)] {
        if (done) done(status);
    });
}

int FirebaseApp::DependencyChecks() { return State().checks; }

}  // namespace gatehold::platform
