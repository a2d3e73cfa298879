#pragma once
#include <cstdint>

#include "framework/boot/SingletonMono.h"

namespace gatehold {

// Sends each analytics fact to its back-ends.
class TrackingManager : public SingletonMono<TrackingManager> {
    GATEHOLD_TYPE(TrackingManager)
public:
    void InitTracking() { initialized = true; }
    // A new player level and a new stage; no back-end takes these reports yet.
    void sendTrackingLevelComplete(int32_t /*level*/) {}
    void sendTrackingStageUp(int32_t /*level*/, int32_t /*stage*/) {}
    bool initialized = false;
};

}  // namespace gatehold
