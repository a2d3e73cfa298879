#pragma once
// The haptics switch, and the one way the game asks the device for a pulse. The switch lives
// only in memory: haptics are on at every start, whatever the player chose in an earlier run.
#include "framework/boot/SingletonMono.h"
#include "platform/Haptics.h"

namespace gatehold {

class HapticManager : public SingletonMono<HapticManager> {
    GATEHOLD_TYPE(HapticManager)
public:
    bool IsHapticAvailable = true;

    void SwitchHaptic() { IsHapticAvailable = !IsHapticAvailable; }
    // While the switch is on: one pulse of `type`. A device without haptics gives nothing (no
    // plain vibration in its place).
    void DoHaptic(platform::HapticType type);
    // While the switch is on: a plain vibration.
    void DoVibrate();
};

}  // namespace gatehold
