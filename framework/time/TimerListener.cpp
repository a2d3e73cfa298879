#include "framework/time/TimerListener.h"

#include <algorithm>

namespace gatehold {

void TimerListener::Init() {
    // The singleton may be handed out before its creation hook runs; one ticker is enough.
    if (tickInterval) return;
    tickInterval =
        gameObject().AddComponent<TickInterval>([](TickInterval& ticker) { ticker.interval = kCheckInterval; });
    // The ticker can outlive this component on the same object.
    platform::Ref<TimerListener> self(this);
    tickInterval->onTick.Clear();
    tickInterval->onTick.Add([self] {
        if (self) self->OnTick();
    });
}

bool TimerListener::Watches(const Timer* timer) const {
    return std::find(timers.begin(), timers.end(), timer) != timers.end();
}

void TimerListener::Listen(Timer* timer) {
    if (!timer || Watches(timer)) return;
    timer->CheckEnd();
    // Its end handlers may have handed it over already.
    if (!Watches(timer)) timers.push_back(timer);
}

void TimerListener::OnTick() {
    // By index: an end handler may hand over more timers while the walk runs.
    for (size_t i = 0; i < timers.size(); ++i) timers[i]->CheckEnd();
}

}  // namespace gatehold
