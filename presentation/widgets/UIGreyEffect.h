#pragma once
// Greys the graphic on its object while switched on (a control that waits, a locked cell) and
// gives it back its own colour when switched off.
#include "platform/Math.h"
#include "platform/engine/Component.h"

namespace gatehold {

class UIGreyEffect : public platform::Component {
    GATEHOLD_TYPE(UIGreyEffect)
public:
    static constexpr platform::Color kGrey{0.5f, 0.5f, 0.5f, 1};

    bool IsOn() const { return on_; }
    void SetOn(bool on);

private:
    bool on_ = false;
    platform::Color own_ = platform::Color::White();
};

}  // namespace gatehold
