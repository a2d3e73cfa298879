#pragma once
// The main screen's PVP button. A player who has not yet started a match from it is shown the
// tutorial hand on it, a moment after the button appears.
#include "battle/tutorial/UITutorialHandTouch.h"
#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class UIPVPButton : public platform::Component {
    GATEHOLD_TYPE(UIPVPButton)
public:
    // Real seconds between the button's appearance and the hand's.
    static constexpr double kHandDelaySeconds = 0.2;

    // Optional: without it there is no guide to show.
    platform::ObjectRef<UITutorialHandTouch> tutorialHandTouch;

    template <class V>
    void Visit(V& v) {
        v("tutorialHandTouch", tutorialHandTouch);
    }

    // Starts a PVP match; the guide to this button is then done with.
    void Play();

protected:
    void OnEnable() override;

private:
    void HideHand();

    platform::Executer executer_;
};

}  // namespace gatehold
