/*
 * Passes pulses to the device only while the in-memory switch is on.
 */
#include "presentation/effects/HapticManager.h"

namespace gatehold {

void HapticManager::DoHaptic(platform::HapticType type) {
    if (IsHapticAvailable) platform::Haptics::Play(type, false);
}

void HapticManager::DoVibrate() {
    if (IsHapticAvailable) platform::Haptics::Vibrate();
}

}  // namespace gatehold
