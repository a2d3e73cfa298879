#include "presentation/effects/HapticSource.h"

#include <cmath>

#include "platform/WallClock.h"
#include "presentation/effects/HapticManager.h"

namespace gatehold {

void HapticSource::Start() { lastTime_ = platform::DateTime::MinValue(); }

void HapticSource::DoHaptic() {
    const platform::DateTime now = platform::WallClock::Current()->UtcNow();
    const double wait = std::isfinite(interval) && interval > 0 ? static_cast<double>(interval) : 0;
    // A clock set back before the last pulse would otherwise hold this source silent until it
    // caught up again, perhaps for days.
    const bool due = now < lastTime_ || (now - lastTime_).TotalSeconds() > wait;
    if (!due) return;
    lastTime_ = now;
    if (HapticManager* haptics = HapticManager::Ins()) haptics->DoHaptic(type);
}

}  // namespace gatehold
