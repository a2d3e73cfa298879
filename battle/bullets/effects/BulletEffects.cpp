/*
 * Carries out what a hero's bullet does besides its plain hit. A hit handler takes the hero from
 * HeroCreator, gives up if something it needs is gone, then either leaves a timed effect on the
 * mob or sends damage through DealDamage under that hero's DamageCredit. The chain acts when the
 * bullet becomes active instead, and holds its beams until the bullet ends or starts again.
 * Infection finishes later, in a handler on the mob's death that reads what the hits stored.
 */
#include "battle/bullets/effects/BulletEffects.h"

#include <algorithm>
#include <cmath>

#include "battle/board/CharacterController.h"
#include "battle/board/MobGrid.h"
#include "battle/bullets/BeamFx.h"
#include "battle/bullets/Bullet.h"
#include "battle/heroes/HeroController.h"
#include "battle/match/EffectTally.h"
#include "battle/match/MatchTrace.h"
#include "battle/mobs/MobController.h"
#include "battle/mobs/effects/TimedEffects.h"
#include "battle/traps/Traps.h"
#include "platform/Math.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

using platform::math::RoundToInt;

namespace {
int32_t HeroId(HeroController* hero) { return hero ? hero->DetailId() : 0; }

// The mobs around a point: the board's when the hero has one, else what the physics finds.
void MobsAround(CharacterController* board, const platform::Vector3& at, float radius, int32_t layer,
                std::vector<MobController*>& out) {
    if (board) {
        board->Grid().OverlapSphere(at, radius, layer, out);
        return;
    }
    out.clear();
}

// A timed effect of class T on `mob`: the one there, or a new one from `cache` attached to it
// (`made` says which); none when the template gives none.
template <class T>
T* FindOrAttach(MobController& mob, PrefabCache& cache, const TemplateRef& ref, bool& made) {
    // Cleared before the first return, so callers can rely on it even when nothing is attached. An
    // effect already on the mob comes back untouched, with the damage it holds.
    made = false;
    if (T* there = mob.GetEffect<T>()) return there;
    T* effect = cache.Take<T>(ref);
    if (!effect) return nullptr;
    made = true;
    // Poison and infection keep the larger of the held and the new damage, so a value the taken
    // effect arrived with could outrank the first hit.
    effect->Damage = 0;
    effect->SetTarget(&mob);
    return effect;
}
}  // namespace

// Particles left from an earlier flight would still show when the bullet is used again.
void BulletPoison::OnBulletActive(MobController* /*target*/) {
    if (platform::GameObject* trail = particleTrail.Get())
        if (auto* particles = trail->GetComponent<platform::ParticleSystem>()) particles->Clear();
}

void BulletPoison::OnHitTarget(MobController* mob) {
    HeroController* hero = HeroCreator();
    if (!mob || mob->IsDead || !hero) return;
    bool made = false;
    Poison* poison = FindOrAttach<Poison>(*mob, poison_, poisonTemplate, made);
    if (!poison) return;
    // The first tick one interval after the hit that brought the poison.
    if (made) poison->RestartTick();
    // Credit and duration follow the latest hit while damage only rises: a hit of 30 followed by
    // one of 20 leaves 30 a tick, credited to the second hero.
    poison->Hero = DamageCredit::Of(hero);
    poison->Damage = std::max(poison->Damage, std::max(0, RoundToInt(E() * M())));
    // Whole seconds, so 2.6 lasts 3.
    const float seconds = static_cast<float>(RoundToInt(R()));
    poison->SetDuration(std::max(0.0f, seconds));
    // The text is built only while tracing is on, which spares the formatting on ordinary hits.
    EffectLog::Fired(Owner(), EffectKind::BulletPoison, HeroId(hero), mob, 0,
                     MatchTrace::On() ? "poison " + std::to_string(poison->Damage) + " a tick for " + MatchTrace::Seconds(seconds) + " s"
                                      : std::string());
}

void BulletSlow::OnHitTarget(MobController* mob) {
    HeroController* hero = HeroCreator();
    if (!mob || mob->IsDead || !hero || mob->DebuffShield) return;
    bool made = false;
    Frost* frost = FindOrAttach<Frost>(*mob, frost_, frostTemplate, made);
    if (!frost) return;
    frost->Hero = DamageCredit::Of(hero);
    frost->SetDuration(std::max(0.0f, R()));
    const float e = E();
    // Every comparison with a NaN is false, so clamping can't be relied on to bring one into
    // range; it becomes 0 first. A value of 0.95 is held to 0.8.
    frost->ApplySlow(std::isnan(e) ? 0.0f : std::clamp(e, 0.0f, kMaxSlow));
    // Read after the slow is applied, so the trace gives the speed the mob is left with.
    const std::string text = MatchTrace::On() ? "speed " + MatchTrace::Seconds(mob->Speed()) + " for " + MatchTrace::Seconds(R()) + " s"
                                              : std::string();
    EffectLog::Fired(Owner(), EffectKind::BulletSlow, HeroId(hero), mob, 0, text);
    if (made) EffectLog::Fired(Owner(), EffectKind::Frost, HeroId(hero), mob, 0, text);
}

// IsDead is not tested here, unlike in the other hit handlers: a hit on a mob already dead still
// reaches those around it.
void BulletSplash::OnHitTarget(MobController* mob) {
    HeroController* hero = HeroCreator();
    if (!mob || !hero) return;
    MobBuffer around;
    MobsAround(Owner(), mob->transform().Position(), radius, layer, around.List());
    const DamageCredit credit = DamageCredit::Of(hero);
    const int32_t damage = std::max(0, RoundToInt(E() * M()));
    int64_t dealt = 0;
    int hit = 0;
    const std::vector<MobController*>& mobs = around.List();
    for (MobController* other : mobs) {
        if (other == mob) continue;
        dealt += DealDamage(*other, credit, damage);
        ++hit;
    }
    if (hit > 0)
        EffectLog::Fired(Owner(), EffectKind::BulletSplash, HeroId(hero), mob, dealt,
                         MatchTrace::On() ? std::to_string(hit) + " around, damage " + std::to_string(dealt) : std::string());
}

void BulletDamageChain::StopLinks() {
    // The list is emptied before any beam is stopped, so the loop runs over a copy that nothing
    // else can change.
    std::vector<platform::Ref<BeamFx>> links;
    links.swap(beamLinks);
    for (auto& link : links)
        if (BeamFx* beam = link.Get()) beam->StopBeam(true);
}

void BulletDamageChain::OnBulletActive(MobController* target) {
    // Comes before the checks, so links of an earlier shot go even when this one makes no chain.
    StopLinks();
    HeroController* hero = HeroCreator();
    CharacterController* board = Owner();
    Bullet* bullet = GetBullet();
    if (damageChainPercents.empty() || !hero || !board || !bullet || !target) return;
    const float e = E();
    // With four percentages, 2.7 gives 2 jumps, 9 gives 4, and 0.9 or a NaN gives none. The cap at
    // 1e6 comes before the cast because converting a float too large for the integer type is
    // undefined.
    const size_t jumps = std::isnan(e) || e < 1 ? 0 : std::min(static_cast<size_t>(std::min(e, 1e6f)), damageChainPercents.size());
    if (jumps == 0) return;
    // Held by value, so mobs dying from the damage below can't alter the list being walked.
    const std::vector<MobController*> next = board->FindNearestMob(target, jumps);
    const DamageCredit credit = DamageCredit::Of(hero);
    platform::GameObject* previous = &target->GetCenter();
    int64_t dealt = 0;
    for (size_t i = 0; i < next.size(); ++i) {
        MobController* mob = next[i];
        if (!mob) continue;
        platform::GameObject& center = mob->GetCenter();
        // Percentages go by place in the list: 0.5 of a 40 damage shot deals 20. The index relies
        // on FindNearestMob giving no more than `jumps` mobs.
        dealt += DealDamage(*mob, credit, std::max(0, RoundToInt(damageChainPercents[i] * static_cast<float>(bullet->Damage))));
        if (BeamFx* link = beam_.Take<BeamFx>(beamFx)) {
            link->ShotBeam(*previous, center, kLinkSeconds, 0);
            beamLinks.emplace_back(link);
        }
        // The next line starts at this mob, even if no beam could be had for the one leading to
        // it.
        previous = &center;
    }
    if (!next.empty())
        EffectLog::Fired(board, EffectKind::BulletDamageChain, HeroId(hero), target, dealt,
                         MatchTrace::On() ? std::to_string(next.size()) + " linked, damage " + std::to_string(dealt) : std::string());
}

void BulletDamageChain::UpdateEffect() {
    for (auto& link : beamLinks)
        if (BeamFx* beam = link.Get(); beam && beam->isShoting) beam->UpdateBeam();
}

void BulletDamageChain::OnBulletDeactive() { StopLinks(); }

void BulletArmorCrack::OnHitTarget(MobController* mob) {
    HeroController* hero = HeroCreator();
    // An ArmorCrack already on the mob means its armour has been lowered, so further hits do
    // nothing and cracks never add up.
    if (!mob || mob->IsDead || !hero || mob->GetEffect<ArmorCrack>()) return;
    ArmorCrack* crack = crack_.Take<ArmorCrack>(armorCrackTemplate);
    // The armour is touched only once there is a mark to attach; without the mark, each later hit
    // would lower it again.
    if (!crack) return;
    crack->Damage = 0;
    crack->Hero = DamageCredit::Of(hero);
    crack->SetTarget(mob);
    const int32_t before = mob->Armor;
    // Armour may go below zero: 5 less 8 leaves -3. Widening before the negation keeps the
    // smallest 32-bit value from overflowing, and the sum stops at the type's limits.
    mob->Armor = platform::math::AddSaturated(mob->Armor, -static_cast<int64_t>(RoundToInt(E())));
    const std::string text = MatchTrace::On() ? "armour " + std::to_string(before) + " -> " + std::to_string(mob->Armor) : std::string();
    EffectLog::Fired(Owner(), EffectKind::BulletArmorCrack, HeroId(hero), mob, 0, text);
    EffectLog::Fired(Owner(), EffectKind::ArmorCrack, HeroId(hero), mob, 0, text);
}

void BulletDeath::OnHitTarget(MobController* mob) {
    HeroController* hero = HeroCreator();
    // Bosses are ruled out before the chance is rolled; a mob without Data counts as no boss.
    if (!mob || mob->IsDead || !hero || (mob->Data && mob->Data->isBoss)) return;
    if (!Chance(E())) return;
    const int64_t dealt = DealDamage(*mob, DamageCredit::Of(hero), kDeathDamage, true);
    EffectLog::Fired(Owner(), EffectKind::BulletDeath, HeroId(hero), mob, dealt);
}

void BulletInfect::OnHitTarget(MobController* mob) {
    HeroController* hero = HeroCreator();
    if (!mob || mob->IsDead || !hero) return;
    bool made = false;
    Infect* infect = FindOrAttach<Infect>(*mob, infect_, infectTemplate, made);
    if (!infect) return;
    // Added only with a new infection, so repeated hits on an infected mob don't stack up death
    // handlers.
    if (made) mob->onDead.Add([this](MobController* m) { OnMobDead(m); });
    // The pool it leaves is the latest infecting hero's, with that hero's lifetime.
    infect->Hero = DamageCredit::Of(hero);
    infect->TrapLifetime = R();
    infect->Damage = std::max(infect->Damage, std::max(0, RoundToInt(E() * M())));
    EffectLog::Fired(Owner(), EffectKind::BulletInfect, HeroId(hero), mob, 0,
                     MatchTrace::On() ? "infection " + std::to_string(infect->Damage) : std::string());
    if (made) EffectLog::Fired(Owner(), EffectKind::Infect, HeroId(hero), mob, 0,
                               MatchTrace::On() ? "infection " + std::to_string(infect->Damage) : std::string());
}

void BulletInfect::OnMobDead(MobController* mob) {
    Infect* infect = mob ? mob->GetEffect<Infect>() : nullptr;
    if (!infect) return;
    // Everything the pool needs is copied out before the infection is removed, since it is not to
    // be read once it has left the mob.
    const DamageCredit credit = infect->Hero;
    const int32_t damage = infect->Damage;
    const float lifetime = infect->TrapLifetime;
    infect->RemoveFromTarget();
    // The board comes from the stored credit, not from this bullet, which may be on another shot
    // by the time the mob dies.
    CharacterController* board = credit.Board();
    // A board that has stopped lays nothing more.
    if (!board || !board->IsActiveAndEnabled()) return;
    InfectTrap* trap = trap_.Take<InfectTrap>(infectTrap);
    if (!trap) return;
    trap->transform().SetPosition(mob->transform().Position());
    trap->Damage = damage;
    trap->OpenTrap(lifetime);
    trap->Assign(board, credit);
}

void BulletNuclear::OnHitTarget(MobController* mob) {
    HeroController* hero = HeroCreator();
    if (!mob || mob->IsDead || !hero) return;
    // A forced blast skips the roll. If both flags are set, this one blast spends both.
    const bool forced = NuclearApply || hero->SureBlast;
    if (!forced && !Chance(E())) return;
    NuclearApply = false;
    hero->SureBlast = false;
    MobBuffer around;
    MobsAround(Owner(), mob->GetCenter().transform.Position(), radius, layer, around.List());
    const std::vector<MobController*>& mobs = around.List();
    const DamageCredit credit = DamageCredit::Of(hero);
    int64_t dealt = 0;
    for (MobController* other : mobs) {
        if (!other || other->Heal == 0) continue;
        // Each share is of that mob's own health at this moment: at the default ratios, 1000
        // health loses 700, or 200 on a boss, before the damage intake has its say.
        const float ratio = other->Data && other->Data->isBoss ? healBossRatio : healRatio;
        // A share of a 64-bit health, held to the largest damage.
        dealt += DealDamage(*other, credit, RoundToInt(static_cast<double>(ratio) * static_cast<double>(other->Heal)));
    }
    EffectLog::Fired(Owner(), EffectKind::BulletNuclear, HeroId(hero), mob, dealt,
                     MatchTrace::On() ? std::string(forced ? "star-up blast, " : "") + std::to_string(mobs.size()) + " caught, damage " +
                                            std::to_string(dealt)
                                      : std::string());
}

void BulletTeleport::OnHitTarget(MobController* mob) {
    HeroController* hero = HeroCreator();
    if (!mob || mob->IsDead || !hero || mob->Teleported) return;
    if (!Chance(E())) return;
    // Set only after the roll succeeds, so a mob that escaped the chance can still be sent back by
    // a later hit.
    mob->Teleported = true;
    if (SplineFollower* follower = mob->Follower()) follower->SetPosition(0);
    // The board is told once the follower is already back at the start, not before.
    if (CharacterController* board = Owner()) board->MobMoved();
    EffectLog::Fired(Owner(), EffectKind::BulletTeleport, HeroId(hero), mob, 0, MatchTrace::On() ? "sent back" : std::string());
}

}  // namespace gatehold
