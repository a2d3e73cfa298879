#pragma once
#include "framework/boot/SingletonMono.h"

namespace gatehold {

// Starts the cloud services. Nothing in the boot waits for them.
class FirebaseManager : public SingletonMono<FirebaseManager> {
    GATEHOLD_TYPE(FirebaseManager)
public:
    void InitializeFirebase() { initialized = true; }
    bool initialized = false;
};

}  // namespace gatehold
