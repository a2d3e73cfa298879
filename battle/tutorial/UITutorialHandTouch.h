#pragma once
// A pointing hand the menu screens show on their own buttons: Play shows it tapping, Hide hides it.
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class UITutorialHandTouch : public platform::Component {
    GATEHOLD_TYPE(UITutorialHandTouch)
public:
    platform::ObjectRef<platform::Animator> animator;

    template <class V>
    void Visit(V& v) {
        v("animator", animator);
    }

    void Play() {
        gameObject().SetActive(true);
        if (platform::Animator* a = animator.Get()) a->SetBool("Touch", true);
    }
    void Hide() { gameObject().SetActive(false); }
};

}  // namespace gatehold
