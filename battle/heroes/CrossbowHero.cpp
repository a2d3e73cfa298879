/*
 * Counts every IsCritical call, so asking twice for one shot brings the sure critical early.
 */
#include "battle/heroes/CrossbowHero.h"

namespace gatehold {

void CrossbowHero::OnEnable() {
    HeroController::OnEnable();
    attackTime = 0;
}

bool CrossbowHero::IsCritical() {
    ++attackTime;
    if (attackTime < criticalPerTime) return HeroController::IsCritical();
    attackTime = 0;
    return true;
}

}  // namespace gatehold
