/*
 * Gives abilities their hero and its current numbers, looked up on the same game object and read
 * anew at each call, so a level-up or star-up shows in the next reading. Without a hero the
 * getters fall back to neutral values: no effect, a multiplier of 1, id 0 and the slowest attack
 * speed.
 */
#include "battle/heroes/BaseHeroBehaviour.h"

#include <algorithm>

#include "battle/heroes/HeroController.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

void BaseHeroBehaviour::OnCreated() { hero_ = platform::Ref<HeroController>(gameObject().GetComponent<HeroController>()); }

HeroController* BaseHeroBehaviour::Hero() const {
    if (!hero_) hero_ = platform::Ref<HeroController>(gameObject().GetComponent<HeroController>());
    return hero_.Get();
}

CharacterController* BaseHeroBehaviour::Owner() const {
    HeroController* hero = Hero();
    return hero ? hero->Owner.Get() : nullptr;
}

float BaseHeroBehaviour::Effect() const { return Hero() ? Hero()->Data.Effect() : 0.0f; }
float BaseHeroBehaviour::EffectR() const { return Hero() ? Hero()->Data.EffectR() : 0.0f; }
float BaseHeroBehaviour::StarMultiply() const { return Hero() ? Hero()->AttackMultiply : 1.0f; }
int32_t BaseHeroBehaviour::HeroId() const { return Hero() ? Hero()->DetailId() : 0; }

float BaseHeroBehaviour::AttackInterval() const {
    float speed = Hero() ? Hero()->Data.AttackSpeed() : HeroController::kMinAttackSpeed;
    // The negated test also catches NaN. A speed of 10 gives 0.1 s, which the floor lifts to 0.25.
    if (!(speed >= HeroController::kMinAttackSpeed)) speed = HeroController::kMinAttackSpeed;
    speed = std::min(speed, HeroController::kMaxAttackSpeed);
    return std::max(kMinInterval, 1.0f / speed);
}

}  // namespace gatehold
