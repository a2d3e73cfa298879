#pragma once
// Raises `onTick` each time `interval` seconds of scaled game time have passed: the pace of
// countdowns, income, timed effects and phase changes. At most one tick per frame and no
// catch-up, so a slow frame pushes every later tick back instead of bursting.
#include "platform/Event.h"
#include "platform/engine/Engine.h"

namespace gatehold {

class TickInterval : public platform::Component {
    GATEHOLD_TYPE(TickInterval)
public:
    using TickEvent = platform::Event<>;

    // Seconds between ticks; a change is used when the next tick is scheduled or at Restart.
    float interval = 1;
    // Handlers run before the times move on: inside one, TimeEslaped is the time since the
    // previous tick and NextTickTime the due time just reached.
    TickEvent onTick;

    float NextTickTime() const { return nextTickTime_; }
    float LastTickTime() const { return lastTickTime_; }
    float TimeEslaped() const;

    // Enables the component and waits one full interval from now before the next tick.
    void Restart();

    template <class V>
    void Visit(V& v) {
        v("interval", interval);
    }

protected:
    void OnCreated() override;
    void Update() override;

private:
    float nextTickTime_ = 0;
    float lastTickTime_ = 0;
};

}  // namespace gatehold
