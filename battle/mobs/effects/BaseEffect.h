#pragma once
// A timed effect a bullet effect attaches to a mob: it sits on the mob, may tint it, may hurt it at
// every tick of its TickInterval, and ends after its duration or when the mob leaves play. A mob
// carries at most one of each class: the bullet effects look the one there up and reuse it.
// Pooled: taken from the pool it starts over with no damage, and hidden it goes back.
#include <cstdint>

#include "battle/bullets/PoolLife.h"
#include "battle/mobs/DamageCredit.h"
#include "platform/JsonVisit.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class MobController;
class TickInterval;

class BaseEffect : public platform::Component {
public:
    // Where on the mob the effect sits, from its centre.
    platform::Vector3 positionOffset{};

    template <class V>
    void Visit(V& v) {
        v("positionOffset", positionOffset);
    }

    // Who is credited with the effect's damage: the hero and board of the hit that set it.
    DamageCredit Hero;
    LifeRef<MobController> Target;
    // Damage a tick (Poison) or held (Infect); 0 whenever the effect is hidden.
    int32_t Damage = 0;

    virtual void OnTick() = 0;
    // Attaches the effect to `mob`: listed on it and placed on it.
    virtual void SetTarget(MobController* mob);
    // Leaves the mob (when it is still in play) and hides the effect, back to its pool.
    virtual void RemoveFromTarget();
    // Ends the effect `seconds` from now, whatever end was pending.
    void SetDuration(float seconds);
    // The first tick one full interval from now.
    void RestartTick();
    TickInterval* Ticker() const { return tick_.Get(); }
    bool EndPending() const;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Ref<TickInterval> tick_;
    int tickListener_ = 0;
    platform::Executer executer_;
    platform::DelayHandle end_;
};

}  // namespace gatehold
