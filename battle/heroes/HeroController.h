#pragma once
// The component of a hero's battle model. On a board it stands on a slot and fights for its
// owner board; as the model of a line-up entry or of a mob it is switched off and only shows
// the hero (its data and grade). Targeting and shooting come with the fighting heroes; here the
// model holds what the board, the slots and the mobs read and set.
#include "battle/HeroData.h"
#include "platform/JsonVisit.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class ActorSlot;
class CharacterController;

class HeroController : public platform::Component {
    GATEHOLD_TYPE(HeroController)
public:
    // The point bullets aim at on the model; the object itself when none.
    platform::ObjectRef<platform::GameObject> center;
    // How much a model's health bar rises per grade.
    float ScalePerStar = 0.1f;

    template <class V>
    void Visit(V& v) {
        v("center", center);
        v("ScalePerStar", ScalePerStar);
    }

    HeroData Data;
    // The board the hero fights for; none for line-up and mob models.
    platform::Ref<CharacterController> Owner;
    platform::Ref<ActorSlot> Slot;
    // Off during a boss round's pull-back (the board's Pause).
    bool AttackEnabled = true;

    void SetData(HeroData data);
    void SetStar(int32_t star);
    int32_t Star() const { return Data.Star; }
    int32_t DetailId() const { return Data.DetailId(); }

    // The slot's buffs, received through the slot the hero stands on.
    void SetAttackSpeedMultiplyBuff(float multiplier) { Data.ASPDMultiplyBuff = multiplier; }
    void SetCritChanceBuff(float chance) { Data.CriticalChanceBuff = chance; }

    platform::GameObject& Center() const { return center ? *center.Get() : gameObject(); }
};

}  // namespace gatehold
