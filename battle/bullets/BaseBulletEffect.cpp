/*
 * Ties an effect to its bullet through three callbacks and looks the firing hero up again through
 * that bullet at each call, so no hero value is cached here.
 */
#include "battle/bullets/BaseBulletEffect.h"

#include "battle/board/CharacterController.h"
#include "battle/bullets/Bullet.h"
#include "battle/heroes/HeroController.h"
#include "platform/Random.h"

namespace gatehold {

void BaseBulletEffect::Bind(Bullet& bullet) {
    bullet_ = platform::Ref<Bullet>(&bullet);
    // The hooks capture a bare this, so the effect must live as long as the bullet may call them;
    // binding again replaces them.
    bullet.onHitTarget = [this](MobController* mob) { OnHitTarget(mob); };
    bullet.onActive = [this](MobController* target) { OnBulletActive(target); };
    bullet.onDeactive = [this] { OnBulletDeactive(); };
}

HeroController* BaseBulletEffect::HeroCreator() const {
    Bullet* bullet = bullet_.Get();
    return bullet ? bullet->Hero.Get() : nullptr;
}

CharacterController* BaseBulletEffect::Owner() const {
    HeroController* hero = HeroCreator();
    return hero ? hero->Owner.Get() : nullptr;
}

float BaseBulletEffect::E() const {
    HeroController* hero = HeroCreator();
    return hero ? hero->Data.Effect() : 0.0f;
}

float BaseBulletEffect::R() const {
    HeroController* hero = HeroCreator();
    return hero ? hero->Data.EffectR() : 0.0f;
}

float BaseBulletEffect::M() const {
    HeroController* hero = HeroCreator();
    return hero ? hero->AttackMultiply : 1.0f;
}

float BaseBulletEffect::Draw() const {
    CharacterController* owner = Owner();
    // Without a board the default stream answers instead. Chance compares with less-than, so a
    // chance of 0 never passes.
    return owner ? owner->Rng.Range(0.0f, 1.0f) : platform::Random::Default().Range(0.0f, 1.0f);
}

}  // namespace gatehold
