/*
 * Starts the bolt's effect afresh on each activation: both particle systems are stopped first,
 * then the one matching Critical is shown and played while the other's object is switched off.
 * Either reference may be empty.
 */
#include "battle/bullets/CrossBowBullet.h"

#include "platform/engine/GameObject.h"

namespace gatehold {

void CrossBowBullet::Active() {
    Bullet::Active();
    platform::ParticleSystem* normal = vfxNormal.Get();
    platform::ParticleSystem* critical = vfxCrititcal.Get();
    if (normal) normal->Stop();
    if (critical) critical->Stop();
    platform::ParticleSystem* shown = Critical ? critical : normal;
    platform::ParticleSystem* hidden = Critical ? normal : critical;
    if (hidden) hidden->gameObject().SetActive(false);
    if (shown) {
        shown->gameObject().SetActive(true);
        shown->Play();
    }
}

void CrossBowBullet::Deactive() {
    Bullet::Deactive();
    gameObject().SetActive(false);
}

}  // namespace gatehold
