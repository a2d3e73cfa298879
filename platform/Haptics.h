#pragma once
// The device's haptics. Nothing vibrates: every pulse the game asks for is recorded with its
// kind, strength and the frame and times it was asked in, so tests and the UI dump can see it.
// A device without haptics (SetSupported(false)) gives typed pulses only as a plain vibration,
// and only when the caller allows that fallback.
#include <cstdint>
#include <vector>

namespace gatehold::platform {

enum class HapticType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

enum class HapticKind { Typed, Vibrate, Custom };

struct HapticPulse {
    HapticKind kind = HapticKind::Typed;
    HapticType type = HapticType::None;  // typed pulses
    float strength = 1;                  // 0..1; custom pulses, else 1
    float duration = 0;                  // seconds; custom pulses, else 0
    int64_t frame = 0;
    double time = 0;      // game time
    double realtime = 0;  // real time since start
};

class Haptics {
public:
    static bool Supported();
    static void SetSupported(bool supported);

    // One pulse of `type`; answers whether anything was given. `None` gives nothing.
    static bool Play(HapticType type, bool fallbackToVibrate = false);
    static void Vibrate();
    // A pulse of a strength (clamped to 0..1) for a time (0 or more); false, giving nothing, for
    // values that are not numbers, and on a device without haptics.
    static bool PlayCustom(float strength, float seconds);

    static const std::vector<HapticPulse>& Pulses();
    static void Clear();
    static void Reset();
};

}  // namespace gatehold::platform
