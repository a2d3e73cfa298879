#pragma once
// Who is credited with damage dealt later than the shot that caused it (poison ticks, infection
// pools, traps, blasts): the hero and its board as they were when the effect was made. The hero
// is held for that one life: once the pool hands its model out again the credit does not follow
// it, while the board that caused the damage is still paid for a kill.
#include <cstdint>

#include "battle/bullets/PoolLife.h"
#include "platform/engine/Object.h"

namespace gatehold {

class CharacterController;
class HeroController;
class MobController;

struct DamageCredit {
    LifeRef<HeroController> hero;
    platform::Ref<CharacterController> board;
    // The hero's definition (the trace names it even once the hero is gone).
    int32_t heroId = 0;

    // The hero now, with its board now; nobody's for none.
    static DamageCredit Of(HeroController* hero);
    HeroController* Hero() const;
    CharacterController* Board() const;
};

// `damage`, not critical, through armour unless `armorIgnored`, credited; the health and shield
// it took.
int64_t DealDamage(MobController& mob, const DamageCredit& credit, int32_t damage, bool armorIgnored = false);

}  // namespace gatehold
