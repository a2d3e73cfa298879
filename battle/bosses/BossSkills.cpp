/*
 * Carries out the skills of four bosses and the silence that one of them puts on heroes. Each
 * DoSkill is called by the base clock: the dragon and the silencer let it run on, while the egg
 * boss, once it starts laying, and the snake, once it dashes, hold it until they call
 * UpdateNextSKillTime. Attacks pause the path follower, act in OnAttackAnim on the hit frame, or
 * at once when no animator raises one, and then let the boss walk again. A flag set before the
 * attack starts makes stray hit frames harmless.
 */
#include "battle/bosses/BossSkills.h"

#include <algorithm>

#include "battle/board/ActorSlot.h"
#include "battle/board/CharacterController.h"
#include "battle/bosses/BossController.h"
#include "battle/heroes/HeroController.h"
#include "battle/match/MatchTrace.h"
#include "battle/mobs/MiniMobData.h"
#include "platform/Math.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tween.h"

namespace gatehold {

namespace {
void PlayFx(VFXPlayback* fx) {
    if (!fx) return;
    fx->gameObject().SetActive(true);
    fx->Play();
}
}  // namespace

// The dragon.

void DragonController::OnEnable() {
    BossBehaviour::OnEnable();
    skillId = 0;
    attacking_ = false;
}

bool DragonController::DoSkill() {
    // Set before StartAttack, because without a usable animator OnAttackAnim runs within this call
    // and returns early unless the flag is up.
    attacking_ = true;
    PauseFollower();
    if (!StartAttack()) OnAttackAnim();
    return true;
}

void DragonController::OnAttackAnim() {
    BossController* boss = Boss();
    if (!attacking_ || !boss) return;
    attacking_ = false;
    // Both effects scale with the health lost: at 400 of 1000 with a shieldFactor of 0.5 the
    // shield is 300. The floor of 0 covers health above the maximum.
    const int64_t missing = std::max<int64_t>(0, boss->MaxHeal - boss->Heal);
    if (skillId == 0) {
        const int64_t shield = platform::math::RoundToInt64(static_cast<double>(shieldFactor * static_cast<float>(missing)));
        boss->SetHealShield(shield);
        PlayFx(shieldFx.Get());
        TraceSkill("shield +" + std::to_string(shield) + ", shield " + std::to_string(boss->HealShield));
    } else {
        // Kept so that the trace shows the health really gained, whatever amount was asked for.
        const int64_t before = boss->Heal;
        boss->AddHeal(platform::math::RoundToInt64(static_cast<double>(healRecoverFactor * static_cast<float>(missing))));
        PlayFx(healFx.Get());
        TraceSkill("heal +" + std::to_string(boss->Heal - before) + ", health " + std::to_string(before) + " -> " +
                   std::to_string(boss->Heal));
    }
    // Alternates 0, 1, 0, so a shield is followed by a heal; OnEnable starts again with the
    // shield.
    skillId = (skillId + 1) % 2;
    EndAttack();
    platform::Ref<DragonController> self(this);
    // The boss stands for a moment after the strike before it walks on; the delayed call tests its
    // reference because the dragon may be gone by then.
    Executer.DelayRealtime(kStandAfterStrike, [self] {
        if (self) self->PlayFollower();
    });
}

// The egg boss.

bool EggController::DoSkill() {
    if (eggs.empty() || !Owner()) {
        TraceSkill("no eggs to lay");
        // Nothing was started that could restart the clock later, so it has to go on now.
        return true;
    }
    SpawningMob = true;
    // Laying uses up this copy; eggs keeps the full list for the next skill.
    EggsToSpawn = eggs;
    PauseFollower();
    // Without an animator to raise the hit frames, every egg is laid at once.
    if (!StartAttack())
        while (SpawningMob) OnAttackAnim();
    // Also right when all eggs were laid above: the last OnAttackAnim has already scheduled the
    // next skill, and returning true would add a second interval.
    return false;
}

void EggController::OnAttackAnim() {
    if (!SpawningMob) return;
    BossController* boss = Boss();
    CharacterController* owner = Owner();
    if (!EggsToSpawn.empty() && boss && owner) {
        // Copied out, since the erase on the next line would leave a reference to the front
        // pointing at another egg.
        const EggConfig egg = EggsToSpawn.front();
        EggsToSpawn.erase(EggsToSpawn.begin());
        MiniMobData data;
        data.mobTemplate = egg.mobTemplate;
        // Uses the boss's health at the moment this egg is laid: a healScale of 0.2 gives 100 at
        // 500 health, and a later egg gives less if the boss was hurt in between.
        data.heal = platform::math::RoundToInt(egg.healScale * static_cast<float>(boss->Heal));
        data.speed = boss->Speed() * egg.speedMultiply;
        data.gold = 0;
        data.wave = boss->Data ? boss->Data->wave : 0;
        platform::Vector3 position;
        // An egg with nothing to hatch from lays nothing; the others still come.
        MobController* mob = egg.mobTemplate ? owner->SpawnMiniMob(data, &position) : nullptr;
        if (mob) {
            if (VFXPlayback* fx = spawnFx_.Take<VFXPlayback>(spawnFXTemplate)) {
                fx->transform().SetPosition(position);
                fx->Play();
            }
            TraceSkill("lays " + mob->DisplayName() + " #" + std::to_string(mob->SpawnNumber) + " health " +
                       std::to_string(mob->MaxHeal) + " speed " + MatchTrace::Seconds(mob->BaseSpeed));
        } else {
            TraceSkill("an egg without a mob to hatch: nothing laid");
        }
    }
    // One egg per hit frame: with three eggs the first two calls leave here and the third goes on
    // to finish. A missing boss or board also ends the laying, so the clock is not held for ever.
    if (!EggsToSpawn.empty() && boss && owner) return;
    EggsToSpawn.clear();
    SpawningMob = false;
    EndAttack();
    PlayFollower();
    UpdateNextSKillTime();
}

// The silencer.

void SilencerController::OnEnable() {
    BossBehaviour::OnEnable();
    silencedHeros.clear();
    attacking_ = false;
}

void SilencerController::OnDisable() {
    std::vector<platform::Ref<HeroController>> freed;
    // Empties the member before any hero is freed, so nothing set off by Free can alter the list
    // being walked.
    freed.swap(silencedHeros);
    for (auto& hero : freed) Free(hero.Get());
}

void SilencerController::Active() {
    // Drops an earlier subscription first, so that a repeated Active does not leave two listeners
    // on a board.
    Deactive();
    CharacterController* owner = Owner();
    if (!owner) return;
    subscribed_ = platform::Ref<CharacterController>(owner);
    platform::Ref<SilencerController> self(this);
    mergeListener_ = owner->onMergeHero.Add([self](CharacterController* board, HeroController* hero1, HeroController* hero2) {
        if (self) self->OnMergeHero(board, hero1, hero2);
    });
}

void SilencerController::Deactive() {
    // Removes the listener from the board it was added to, which is remembered because Owner() may
    // name another board, or none, by now.
    if (CharacterController* board = subscribed_.Get(); board && mergeListener_) board->onMergeHero.Remove(mergeListener_);
    mergeListener_ = 0;
    subscribed_.Reset();
}

size_t SilencerController::SilencedCount() const {
    const CharacterController* owner = Owner();
    if (!owner) return 0;
    size_t n = 0;
    // The list may still hold heroes that were destroyed or have left the board; those are not
    // counted.
    for (const auto& hero : silencedHeros)
        if (hero && std::any_of(owner->Heros.begin(), owner->Heros.end(), [&](const auto& h) { return h.Get() == hero.Get(); })) ++n;
    return n;
}

std::vector<HeroController*> SilencerController::Unsilenced() const {
    std::vector<HeroController*> out;
    if (const CharacterController* owner = Owner())
        for (const auto& hero : owner->Heros)
            if (hero && std::none_of(silencedHeros.begin(), silencedHeros.end(), [&](const auto& s) { return s.Get() == hero.Get(); }))
                out.push_back(hero.Get());
    return out;
}

bool SilencerController::DoSkill() {
    // With no hero left to silence the boss neither stops nor attacks, and simply waits for its
    // next due time.
    if (!Unsilenced().empty()) {
        attacking_ = true;
        PauseFollower();
        if (!StartAttack()) OnAttackAnim();
    }
    return true;
}

void SilencerController::OnAttackAnim() {
    if (!attacking_) return;
    attacking_ = false;
    SilenceOne();
    // A strike silences up to two heroes. The list is worked out afresh, so the first one cannot
    // be drawn again.
    if (!Unsilenced().empty()) SilenceOne();
    EndAttack();
    PlayFollower();
}

void SilencerController::SilenceOne() {
    CharacterController* owner = Owner();
    const std::vector<HeroController*> free = Unsilenced();
    if (!owner || free.empty()) return;
    HeroController* hero = free[static_cast<size_t>(owner->Rng.Range(0, static_cast<int32_t>(free.size())))];
    // A hero that already carries a Silence gets no second one; the flag is then set outright, as
    // it cannot rely on a new component's OnEnable.
    if (!hero->GetComponent<Silence>()) hero->gameObject().AddComponent<Silence>();
    hero->SetSilenced(true);
    silencedHeros.emplace_back(hero);
    const platform::Vector3 at = hero->transform().Position();
    TraceSkill("silences " + hero->Data.Detail.Name() + " on slot " +
               std::to_string(hero->Slot ? hero->Slot->id : -1));
    platform::GameObject* prefab = missile_.Get(bulletMissle);
    platform::GameObject* missile = prefab ? PoolSystem::RequireObject(prefab) : nullptr;
    // The missile is for show: the hero is silenced already, so a missing prefab costs just the
    // effect.
    if (!missile) return;
    missile->transform.SetPosition(at + platform::Vector3{0, kMissileHeight, 0});
    platform::Ref<SilencerController> self(this);
    platform::Ref<platform::GameObject> shot(missile);
    // The spot is captured by value, so the missile falls to where the hero stood and the blast
    // appears there even if the hero has moved or gone. The shot is switched off even when the
    // silencer no longer exists.
    platform::Tweens::Move(missile->transform, at, kMissileSeconds)->SetTarget(missile)->OnComplete([self, shot, at] {
        if (shot) shot->SetActive(false);
        if (!self) return;
        if (VFXPlayback* fx = self->blast_.Take<VFXPlayback>(self->bulletExplosion)) {
            fx->transform().SetPosition(at);
            fx->Play();
        }
    });
}

void SilencerController::Free(HeroController* hero) {
    if (!hero) return;
    if (Silence* silence = hero->GetComponent<Silence>()) silence->Lift();
}

void SilencerController::OnMergeHero(CharacterController* /*owner*/, HeroController* hero1, HeroController* /*hero2*/) {
    auto it = std::find_if(silencedHeros.begin(), silencedHeros.end(), [hero1](const auto& h) { return h.Get() == hero1; });
    if (it == silencedHeros.end()) return;
    // Off the list, the hero can be drawn again by a later strike if it is still on the board.
    silencedHeros.erase(it);
    Free(hero1);
}

// The snake.

void SnakeController::OnEnable() {
    BossBehaviour::OnEnable();
    if (BossController* boss = Boss()) boss->DebuffShield = true;
    if (vfx_dash) vfx_dash->gameObject().SetActive(false);
}

void SnakeController::Active() {
    // The boss's set-up starts a mob's state over; the immunity is the snake's own.
    if (BossController* boss = Boss()) boss->DebuffShield = true;
}

bool SnakeController::DoSkill() {
    BossController* boss = Boss();
    // Without a boss no dash starts and no delayed call would restart the clock, so it goes on at
    // once.
    if (!boss) return true;
    boss->StartDash(dashSpeed);
    boss->SetAnimBool(BossController::kDash, true);
    if (platform::ParticleSystem* fx = vfx_dash.Get()) {
        fx->gameObject().SetActive(true);
        // Stopped first so that the effect starts over if it is still playing from before.
        fx->Stop();
        fx->Play();
    }
    TraceSkill("dash at speed " + MatchTrace::Seconds(dashSpeed) + " for " + MatchTrace::Seconds(dashDuration) + " s");
    platform::Ref<SnakeController> self(this);
    // The end of the dash undoes what was set above and only then schedules the next skill, so
    // dashes do not overlap even when dashDuration is longer than skillInterval.
    Executer.Delay(dashDuration, [self] {
        if (!self) return;
        if (BossController* b = self->Boss()) {
            b->EndDash();
            b->SetAnimBool(BossController::kDash, false);
        }
        if (platform::ParticleSystem* fx = self->vfx_dash.Get()) fx->gameObject().SetActive(false);
        self->UpdateNextSKillTime();
    });
    return false;
}

// Silence.

HeroController* Silence::Hero() const {
    if (!heroLooked_) {
        heroLooked_ = true;
        hero_ = platform::Ref<HeroController>(gameObject().GetComponent<HeroController>());
    }
    return hero_.Get();
}

void Silence::OnEnable() {
    if (HeroController* hero = Hero()) hero->SetSilenced(true);
}

void Silence::OnDestroy() {
    // A silence put on again since this one was lifted stays.
    HeroController* hero = Hero();
    if (hero && !hero->GetComponent<Silence>()) hero->SetSilenced(false);
}

void Silence::Lift() {
    // Lifts the silence now, so the hero does not have to wait for this component's OnDestroy.
    if (HeroController* hero = Hero()) hero->SetSilenced(false);
    platform::Engine::Destroy(this);
}

}  // namespace gatehold
