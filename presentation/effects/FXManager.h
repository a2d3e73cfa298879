#pragma once
// Plays the two board effects, a merge and a level-up, at a point. Clones come from the object
// pool and go back when they switch themselves off. One per scene: `Ins` is the manager last
// created, and none once it is gone (nothing finds or makes one on demand).
#include "framework/util/TemplateRef.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "presentation/effects/GameVFX.h"

namespace gatehold {

class VFXPlayback;

class FXManager : public platform::Component {
    GATEHOLD_TYPE(FXManager)
public:
    // Keeps the effect's own playBackTime.
    static constexpr float kKeepPlayBackTime = -1;

    // Prefabs holding a VFXPlayback.
    TemplateRef mergeVFX;
    TemplateRef levelupVFX;

    template <class V>
    void Visit(V& v) {
        v("mergeVFX", mergeVFX.path);
        v("levelupVFX", levelupVFX.path);
    }

    static FXManager* Ins();

    // Plays a clone of the kind's effect at a world position and answers it; none for a kind
    // without an effect or a template that cannot be had. A `time2Life` of 0 or more becomes the
    // clone's playBackTime, which it keeps when it is reused; a negative one keeps the clone's.
    VFXPlayback* ShowFx(GameVFX gameVFX, const platform::Vector3& position, float time2Life = kKeepPlayBackTime);

    // The template of a kind, or none.
    VFXPlayback* Template(GameVFX gameVFX) const;

protected:
    void OnCreated() override;
    void OnDestroy() override;
};

}  // namespace gatehold
