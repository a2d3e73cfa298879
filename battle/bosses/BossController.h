#pragma once
// A boss of a boss fight: a mob whose data is a BossData, with a skill component (a
// BossBehaviour) on the same object and an animator among its children. The board that spawns it
// sets `Character` before its set-up.
#include <string>

#include "battle/bosses/BossData.h"
#include "battle/mobs/MobController.h"
#include "platform/animation/Animator.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class BossBehaviour;
class CharacterController;

class BossController : public MobController {
    GATEHOLD_TYPE(BossController)
public:
    static constexpr const char* kMove = "Move";
    static constexpr const char* kAttack = "Attack";
    static constexpr const char* kDash = "Dash";

    // The board it walks.
    platform::Ref<CharacterController> Character;

    // Boss data only; other kinds are refused (logged). Sets the animator walking.
    bool SetData(const MobData& mobData) override;
    // The base, then the skill's.
    void Active() override;
    void Deactive() override;

    // The boss's own copy of its data; none before its first set-up.
    const BossData* Boss() const { return dynamic_cast<const BossData*>(Data.get()); }
    std::string DisplayName() const override;
    platform::Animator* Animator() const;
    BossBehaviour* Behaviour() const;
    // Sets a bool of the animator when it has one by that name (a boss without an animator, or
    // one that lacks the parameter, simply shows nothing).
    void SetAnimBool(const char* name, bool value) const;

protected:
    void OnHealthChanged() override { healthChanged_ = true; }
    // At most one "Boss Health" notification a frame, however many hits land.
    void LateUpdate() override;

private:
    mutable bool animatorLooked_ = false;
    mutable platform::Ref<platform::Animator> animator_;
    mutable bool behaviourLooked_ = false;
    mutable platform::Ref<BossBehaviour> behaviour_;
    bool healthChanged_ = false;
};

}  // namespace gatehold
