#pragma once
// The tutorial hand that points at a main-screen button until the player has used it: hidden as
// the button appears, shown a moment later while the guide is still pending. The wait is bound to
// the button's object, so a button hidden before it is up shows no hand.
#include "battle/tutorial/UITutorialHandTouch.h"
#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

inline void HideGuideHand(const platform::ObjectRef<UITutorialHandTouch>& hand) {
    if (UITutorialHandTouch* shown = hand.Get()) shown->Hide();
}

inline void ShowGuideHandLater(platform::Component& button, platform::Executer& executer,
                               const platform::ObjectRef<UITutorialHandTouch>& hand, bool (*pending)(), double delay) {
    HideGuideHand(hand);
    if (!pending() || !hand) return;
    if (!executer.IsBound()) executer.Bind(&button.gameObject());
    executer.CancelAll();
    executer.DelayRealtime(delay, [&hand, pending] {
        if (!pending()) return;
        if (UITutorialHandTouch* shown = hand.Get()) shown->Play();
    });
}

}  // namespace gatehold
