#pragma once
// Counts down from a number of seconds its owner gives it, on the ticks of its node's
// TickInterval, while it is enabled. At zero it stays at zero and raises nothing: owners that
// act at the end watch their own data.
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "presentation/widgets/TickHook.h"

namespace gatehold {

class UICountDownTime : public platform::Component {
    GATEHOLD_TYPE(UICountDownTime)
public:
    platform::ObjectRef<platform::Text> timeText;

    template <class V>
    void Visit(V& v) {
        v("timeText", timeText);
    }

    float RemainingSeconds() const { return remainingSeconds_; }

    // Starts the count at max(0, seconds) and shows it; the first tick comes one full interval
    // later.
    void StartWithDuration(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnTick();
    void Show();

    float remainingSeconds_ = 0;
    TickHook tick_;
};

}  // namespace gatehold
