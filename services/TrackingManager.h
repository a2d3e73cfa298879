#pragma once
#include "framework/SingletonMono.h"

namespace gatehold {

// Sends each analytics fact to its back-ends.
class TrackingManager : public SingletonMono<TrackingManager> {
    GATEHOLD_TYPE(TrackingManager)
public:
    void InitTracking() { initialized = true; }
    bool initialized = false;
};

}  // namespace gatehold
