/*
 * Captures who caused an effect when it is made, and later deals its damage in that hero's and
 * board's name.
 */
#include "battle/mobs/DamageCredit.h"

#include "battle/board/CharacterController.h"
#include "battle/heroes/HeroController.h"
#include "battle/mobs/MobController.h"

namespace gatehold {

DamageCredit DamageCredit::Of(HeroController* hero) {
    DamageCredit credit;
    // No hero gives an empty credit with hero id 0.
    if (!hero) return credit;
    credit.hero.Set(hero);
    credit.board = platform::Ref<CharacterController>(hero->Owner.Get());
    credit.heroId = hero->DetailId();
    return credit;
}

HeroController* DamageCredit::Hero() const { return hero.Get(); }
CharacterController* DamageCredit::Board() const { return board.Get(); }

int64_t DealDamage(MobController& mob, const DamageCredit& credit, int32_t damage, bool armorIgnored) {
    // The result is the drop in health plus shield: 80 + 20 before and 70 + 0 after gives 30.
    const int64_t before = mob.Heal + mob.HealShield;
    mob.SetDamageImpact(credit.Hero(), credit.Board(), credit.heroId, damage, false, armorIgnored);
    return before - (mob.Heal + mob.HealShield);
}

}  // namespace gatehold
