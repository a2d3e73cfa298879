/*
 * Carries a thrown trap from the hero's gun point to its landing, then swaps the bullet for a
 * trap. SetUp starts the jump; its completion calls Land, which deactivates the bullet, checks the
 * hero and board, and lets the subclass's CreateTrap place, fill and open a pooled trap. Only
 * afterwards does Land call Assign, so a CreateTrap must not rely on the trap's owner or credit.
 * The life count ties each completion to its own throw.
 */
#include "battle/traps/TrapBullets.h"

#include "battle/board/CharacterController.h"
#include "battle/heroes/HeroController.h"
#include "battle/traps/Traps.h"
#include "framework/util/TweenExt.h"
#include "platform/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tween.h"

namespace gatehold {

void TrapBullet::SetUp(HeroController* hero, const platform::Vector3& target, float jumpPower, float duration, float trapLifeTime) {
    ++poolLife_;
    Hero.Set(hero);
    if (hero) transform().SetPosition(hero->GunPoint().transform.Position());
    platform::Tweens::KillAll(&gameObject());
    TweenExt::Jump3D(transform(), target, jumpPower, duration)
        ->SetEase(platform::Ease::Linear)
        ->OnComplete([this, target, trapLifeTime, life = poolLife_] {
            // The count also rises in OnDisable, so a completion captured at life 4 does nothing
            // once the bullet is at life 5.
            if (life == poolLife_) Land(target, trapLifeTime);
        });
}

void TrapBullet::Land(const platform::Vector3& target, float trapLifeTime) {
    gameObject().SetActive(false);
    HeroController* hero = Hero.Get();
    CharacterController* board = hero ? hero->Owner.Get() : nullptr;
    if (!hero || !board || !board->IsActiveAndEnabled()) return;
    // The credit is taken here, at landing, while Damage was stored on the bullet beforehand.
    if (BaseTrap* trap = CreateTrap(target, trapLifeTime)) trap->Assign(board, DamageCredit::Of(hero));
}

void TrapBullet::OnDisable() {
    // A throw cut short (the bullet put back) lands nowhere.
    platform::Tweens::KillAll(&gameObject());
    ++poolLife_;
}

namespace {
// The hero's board's stream, so one board's throws never shift the other's draws.
float Draw(HeroController* hero) {
    CharacterController* board = hero ? hero->Owner.Get() : nullptr;
    return board ? board->Rng.Range(0.0f, 1.0f) : platform::Random::Default().Range(0.0f, 1.0f);
}

template <class T>
T* Place(PrefabCache& cache, const TemplateRef& ref, const platform::Vector3& position) {
    T* trap = cache.Take<T>(ref);
    if (trap) trap->transform().SetPosition(position);
    return trap;
}
}  // namespace

BaseTrap* ThornTrapBullet::CreateTrap(const platform::Vector3& position, float lifeTime) {
    ThornTrap* trap = Place<ThornTrap>(trap_, trapTemplate, position);
    if (!trap) return nullptr;
    trap->Damage = Damage;
    trap->OpenTrap(lifeTime);
    return trap;
}

BaseTrap* LandmineBullet::CreateTrap(const platform::Vector3& position, float /*lifeTime*/) {
    // With a rate of 0.25, a draw of 0.2 gives a special mine and 0.25 a normal one; a rate of 0
    // never gives one.
    const bool special = Draw(Hero.Get()) < specialTrapRate;
    LandmineTrap* mine = special ? Place<LandmineTrap>(special_, specialTrapTemplate, position)
                                 : Place<LandmineTrap>(normal_, normalTrapTemplate, position);
    if (!mine) return nullptr;
    mine->IsSpecialMine = special;
    // Twice the damage for a special mine, stopping at the largest damage.
    mine->Damage = special ? platform::math::AddSaturated(Damage, static_cast<int64_t>(Damage)) : Damage;
    // A mine waits until it explodes, whatever lifetime the thrower passed.
    mine->OpenTrap(-1);
    return mine;
}

BaseTrap* ObstacleBullet::CreateTrap(const platform::Vector3& position, float lifeTime) {
    Obstacle* obstacle = Place<Obstacle>(obstacle_, obstacleTemplate, position);
    if (!obstacle) return nullptr;
    obstacle->transform().SetRotation(Rotation);
    obstacle->OpenTrap(lifeTime);
    // Obstacle::LateUpdate reads this, so setting it after the opening is early enough. The two
    // times run separately: with lifeTime 10 and Duration 3, a first catch at second 4 closes it
    // at 7, one at second 9 still at 10.
    obstacle->Duration = Duration;
    return obstacle;
}

}  // namespace gatehold
