#pragma once
// On the tutorial hand: the hand's drag animation calls OnStart at the start of each drag, which
// runs the handler's drag of the moment.
#include <functional>

#include "platform/engine/Component.h"

namespace gatehold {

class TutorialAnimatorListener : public platform::Component {
    GATEHOLD_TYPE(TutorialAnimatorListener)
public:
    std::function<void()> onStart;
    void OnStart() {
        if (onStart) onStart();
    }
};

}  // namespace gatehold
