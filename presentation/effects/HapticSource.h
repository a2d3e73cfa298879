#pragma once
// A pulse that scenes and animations ask for (bound to their events), given at most once per
// `interval` seconds of wall-clock time however often it is asked for.
#include <cstdint>
#include <type_traits>

#include "platform/DateTime.h"
#include "platform/Haptics.h"
#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/engine/Component.h"

namespace gatehold {

class HapticSource : public platform::Component {
    GATEHOLD_TYPE(HapticSource)
public:
    // A day: longer waits are taken for typing mistakes.
    static constexpr float kMaxInterval = 86400;

    platform::HapticType type = platform::HapticType::Selection;
    // The least time between two pulses of this source, in seconds.
    float interval = 1;

    template <class V>
    void Visit(V& v) {
        // Stored as "hapticType": "type" names the component in layouts.
        platform::VisitInRange(v, "hapticType", type, platform::HapticType{}, platform::HapticType::None);
        platform::VisitInRange(v, "interval", interval, 0, kMaxInterval);
    }

    // When more than `interval` seconds have passed since the last pulse (or the clock was set
    // back before it): notes the time and asks HapticManager for a pulse of `type`. The time is
    // noted even while haptics are switched off.
    void DoHaptic();

    // UTC; the earliest representable time until the first pulse.
    platform::DateTime LastTime() const { return lastTime_; }

protected:
    void Start() override;

private:
    platform::DateTime lastTime_ = platform::DateTime::MinValue();
};

}  // namespace gatehold
