#pragma once
// Stand-in of the Firebase app: the check of the services' dependencies on the device, and the
// outcome of a finished Firebase task. The check answers Available unless a test says otherwise;
// its completion runs on a worker thread.
#include <functional>
#include <string>
#include <vector>

namespace gatehold::platform {

enum class FirebaseDependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* ToString(FirebaseDependencyStatus status);

// One error inside a faulted task: a Firebase error carries its code's name.
struct FirebaseTaskError {
    bool isFirebaseError = false;
    std::string codeName;
    std::string message;
};

struct FirebaseTask {
    enum class State { Completed, Canceled, Faulted, Running };
    State state = State::Completed;
    std::vector<FirebaseTaskError> errors;

    bool IsCompleted() const { return state == State::Completed; }
    bool IsCanceled() const { return state == State::Canceled; }
    bool IsFaulted() const { return state == State::Faulted; }
};

class FirebaseApp {
public:
    FirebaseApp() = delete;

    static void SetDependencyStatus(FirebaseDependencyStatus status);
    // `done` runs on a worker thread, before this returns.
    static void CheckAndFixDependenciesAsync(std::function<void(FirebaseDependencyStatus)> done);
    static int DependencyChecks();
};

}  // namespace gatehold::platform
