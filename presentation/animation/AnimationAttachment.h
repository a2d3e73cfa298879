#pragma once
// Hangs this object's instanced model on a bone of another instanced model, once, on its first
// frame, and then switches itself off. Without a bone name or a model to hang on, it only
// switches itself off.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/animation/AnimationInstancing.h"

namespace gatehold {

class AnimationAttachment : public platform::Component {
    GATEHOLD_TYPE(AnimationAttachment)
public:
    std::string boneName;
    // The instanced model to hang on.
    platform::ObjectRef<AnimationInstancing> animationInstancing;
    // Set once the model has been attached.
    bool initialize = false;

    template <class V>
    void Visit(V& v) {
        v("boneName", boneName);
        v("animationInstancing", animationInstancing);
    }

    // This object's own instanced model, found the first time it is needed; none when it has none.
    AnimationInstancing* Own();

protected:
    void Update() override;

private:
    platform::Ref<AnimationInstancing> own_;
};

}  // namespace gatehold
