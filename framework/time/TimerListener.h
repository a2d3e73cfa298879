#pragma once
// Checks the timers handed to it for their end twice a second of game time, for timers that no
// widget on screen is watching.
#include <vector>

#include "framework/boot/SingletonMono.h"
#include "framework/time/TickInterval.h"
#include "framework/time/Timer.h"

namespace gatehold {

class TimerListener : public SingletonMono<TimerListener> {
    GATEHOLD_TYPE(TimerListener)
public:
    static constexpr float kCheckInterval = 0.5f;

    // Checks the timer at once, then on every tick; a timer already watched is left as it is.
    // The timer must outlive the listener (those of UserTimer live for the whole run).
    void Listen(Timer* timer);

    const std::vector<Timer*>& Timers() const { return timers; }
    TickInterval* GetTickInterval() const { return tickInterval.Get(); }

protected:
    void Init() override;

private:
    bool Watches(const Timer* timer) const;
    void OnTick();

    std::vector<Timer*> timers;
    platform::Ref<TickInterval> tickInterval;
};

}  // namespace gatehold
