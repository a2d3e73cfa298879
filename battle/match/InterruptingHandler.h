#pragma once
// Loses the match for the player who leaves the application paused for too long during play.
#include "platform/DateTime.h"
#include "platform/JsonVisit.h"
#include "platform/engine/Component.h"

namespace gatehold {

class InterruptingHandler : public platform::Component {
    GATEHOLD_TYPE(InterruptingHandler)
public:
    // Seconds of wall-clock time.
    float interruptDuration = 5.0f;

    template <class V>
    void Visit(V& v) {
        v("interruptDuration", interruptDuration);
    }

    bool interrupting = false;
    platform::DateTime interruptingTime;

protected:
    void OnCreated() override { interrupting = false; }
    void OnApplicationPause(bool pause) override;
};

}  // namespace gatehold
