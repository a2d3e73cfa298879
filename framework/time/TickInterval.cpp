#include "framework/time/TickInterval.h"

namespace gatehold {

float TickInterval::TimeEslaped() const { return platform::Time::time() - lastTickTime_; }

void TickInterval::Restart() {
    SetEnabled(true);
    lastTickTime_ = platform::Time::time();
    nextTickTime_ = lastTickTime_ + interval;
}

void TickInterval::OnCreated() {
    // Due at once: the first tick comes on the first frame after creation.
    lastTickTime_ = platform::Time::time();
    nextTickTime_ = lastTickTime_;
}

void TickInterval::Update() {
    const float now = platform::Time::time();
    if (nextTickTime_ > now) return;
    // A handler that throws skips the two updates below, so the tick stays due and is tried
    // again next frame; the engine logs the error.
    onTick.Invoke();
    lastTickTime_ = now;
    nextTickTime_ = now + interval;
}

}  // namespace gatehold
