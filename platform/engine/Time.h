#pragma once
// The engine's clocks. Scaled game time stops with timeScale 0; unscaled and real time do not.
// The frame loop advances them; nothing here reads the system clock.
#include <cstdint>

namespace gatehold::platform {

struct TimeState {
    double delta = 0, time = 0, unscaledDelta = 0, unscaledTime = 0, realtime = 0;
    double timeScale = 1, fixedTime = 0, fixedAccumulator = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // Inside a fixed step these read the fixed step's delta and time, as fixed-step code expects.
    static float deltaTime() { return static_cast<float>(s_.inFixedStep ? kFixedDelta : s_.delta); }
    static float time() { return static_cast<float>(s_.inFixedStep ? s_.fixedTime : s_.time); }
    static float unscaledDeltaTime() { return static_cast<float>(s_.unscaledDelta); }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s_.realtime); }
    static float timeScale() { return static_cast<float>(s_.timeScale); }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return s_.frameCount; }
    static float fixedDeltaTime() { return static_cast<float>(kFixedDelta); }
    static float fixedTime() { return static_cast<float>(s_.fixedTime); }

    // Double-precision readings of the frame's clocks, for waits that compare times.
    static double TimeD() { return s_.time; }
    static double UnscaledTimeD() { return s_.unscaledTime; }
    static double RealtimeD() { return s_.realtime; }
    static double DeltaD() { return s_.delta; }
    static double UnscaledDeltaD() { return s_.unscaledDelta; }

    static constexpr double kFixedDelta = 0.02;
    // Waits count as due this close to their end, so that a second of 1/60 frames takes 60.
    static constexpr double kEpsilon = 1e-6;

private:
    friend class Engine;
    static inline TimeState s_{};
};

}  // namespace gatehold::platform
