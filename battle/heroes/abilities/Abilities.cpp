/*
 * Implements abilities as reactions to hero hooks: set-up, slot changes, level and star rises,
 * shots and disabling. Clock abilities share one TickInterval path, where StartClock attaches
 * OnTick and each tick reads its values afresh. Shot abilities change the bullet or the hero
 * inside OnHeroFire. Whatever outlasts a hook, such as slot shares, delayed calls and listeners,
 * is remembered in members so that it can be taken back later. Objects may be pooled, so life
 * numbers and LifeRefs tell a reused object from the one first seen.
 */
#include "battle/heroes/abilities/Abilities.h"

#include <algorithm>
#include <cmath>

#include "battle/board/CharacterController.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/effects/BulletEffects.h"
#include "battle/heroes/HeroController.h"
#include "battle/heroes/HeroSkins.h"
#include "battle/match/MatchTrace.h"
#include "battle/mobs/MobController.h"
#include "battle/traps/TrapBullets.h"
#include "battle/traps/Traps.h"
#include "framework/time/TickInterval.h"
#include "platform/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Text.h"
#include "presentation/audio/SfxPlayer.h"

namespace gatehold {

using platform::math::RoundToInt;

namespace {
// Where thrown traps land, as fractions of the path.
constexpr float kPathMin = 0.15f;
constexpr float kPathMax = 0.95f;
constexpr float kJumpPower = 1;
constexpr float kJumpSeconds = 1;

// NaN and anything shorter than kMinInterval both become kMinInterval, so a bad config value
// cannot make the clock run faster than that.
float Floored(float seconds) { return std::isnan(seconds) ? BaseHeroBehaviour::kMinInterval : std::max(BaseHeroBehaviour::kMinInterval, seconds); }
}  // namespace

// Slot buffs.

void SlotBuffBehaviour::Give(float value) {
    // NaN fails the comparison too, so it is given as 0, just like a negative share.
    lastValue = value > 0 ? value : 0.0f;
    for (auto& ref : buffed_)
        if (ActorSlot* slot = ref.Get()) slot->SetBuffShare(kind_, this, lastValue);
}

void SlotBuffBehaviour::Withdraw() {
    std::vector<platform::Ref<ActorSlot>> slots;
    // The list is emptied before any slot is called, so a second Withdraw, for example on
    // uninstall and then on disable, finds nothing to take back.
    slots.swap(buffed_);
    for (auto& ref : slots)
        if (ActorSlot* slot = ref.Get()) slot->SetBuffShare(kind_, this, 0);
    lastValue = 0;
}

void SlotBuffBehaviour::OnInstallSlot(ActorSlot* slot) {
    // Shares from an earlier slot go first; otherwise the list would mix old and new slots and
    // Refresh would keep feeding both.
    Withdraw();
    if (!Owner() || !slot) return;
    // The hero's own slot goes in first and is skipped among the neighbours, so it is held once
    // from here. With three live neighbours the list has four entries, and the log text subtracts
    // one to report 3 beside.
    buffed_.emplace_back(slot);
    for (auto& neighbour : slot->neightbours)
        if (ActorSlot* n = neighbour.Get(); n && n != slot) buffed_.emplace_back(n);
    Give(Effect() * StarMultiply());
    const EffectKind kind = kind_ == SlotBuff::AttackSpeed ? EffectKind::ASPDBuff : EffectKind::CritChanceBuff;
    EffectLog::Fired(Owner(), kind, HeroId(), nullptr, 0,
                     MatchTrace::On() ? "slot " + std::to_string(slot->id) + " and " + std::to_string(buffed_.size() - 1) +
                                            " beside +" + MatchTrace::Seconds(lastValue)
                                      : std::string());
}

void SlotBuffBehaviour::OnUninstallSlot(ActorSlot* /*slot*/) { Withdraw(); }

void SlotBuffBehaviour::Refresh() {
    // A fall is given back as exactly as a rise: the share is what it is now.
    if (!Owner() || buffed_.empty()) return;
    Give(Effect() * StarMultiply());
}

// Clocks.

void ClockBehaviour::OnCreated() {
    BaseHeroBehaviour::OnCreated();
    ticker_ = platform::Ref<TickInterval>(gameObject().GetComponent<TickInterval>());
    // The ticker stays off until StartClock, so nothing ticks for a hero that was never set up on
    // a board.
    if (TickInterval* tick = ticker_.Get()) tick->SetEnabled(false);
}

void ClockBehaviour::StartClock(float interval) {
    TickInterval* tick = ticker_.Get();
    if (!tick) return;
    // Set-up can run again on the same model, so the old listener is removed before a new one is
    // added; otherwise one tick would call OnTick twice.
    tick->onTick.Remove(listener_);
    listener_ = tick->onTick.Add([this] { OnTick(); });
    tick->interval = Floored(interval);
    tick->Restart();
}

// Changes the interval without a Restart. The OnTick methods use it to follow changed stats while
// the clock is running.
void ClockBehaviour::SetInterval(float interval) {
    if (TickInterval* tick = ticker_.Get()) tick->interval = Floored(interval);
}

void ClockBehaviour::OnDisable() {
    if (TickInterval* tick = ticker_.Get()) tick->SetEnabled(false);
}

void GoldMiner::OnCreated() {
    ClockBehaviour::OnCreated();
    executer_.Bind(&gameObject());
    if (platform::GameObject* text = goldText.Get()) {
        // The resting place is saved before any tween moves the text, and each tick starts the
        // rise from it again.
        starPosition = text->transform.LocalPosition();
        text->SetActive(false);
    }
}

void GoldMiner::Setup(HeroController& /*hero*/) {
    if (platform::GameObject* text = goldText.Get()) text->SetActive(false);
    if (!Owner()) return;
    StartClock(EffectR());
    starMultiply = StarMultiply();
}

// The multiplier is cached and changes here or at set-up, whereas Effect is read on each tick.
void GoldMiner::OnHeroStarUp() { starMultiply = StarMultiply(); }

void GoldMiner::OnTick() {
    HeroController* hero = Hero();
    CharacterController* board = Owner();
    if (!hero || !board || hero->Silenced()) return;
    SetInterval(EffectR());
    // An Effect of 10 with a multiplier of 1.5 gives 15 gold; a negative result gives 0, so mining
    // cannot take gold away.
    const int32_t gold = std::max(0, RoundToInt(Effect() * starMultiply));
    if (!sfx.empty()) SfxPlayer::PlaySound(sfx);
    const int32_t before = board->Gold;
    board->AddGold(gold);
    if (HeroSkins* skins = hero->Skins(); skins && skins->AnimationInstance()) {
        skins->CrossFade(HeroSkins::kAttack, 0.05f);
        // The hero may go back to the pool within these 0.9 seconds. Comparing the captured life
        // number keeps this call from forcing the next life into idle.
        executer_.DelayRealtime(0.9, [this, life = hero->PoolLife()] {
            HeroController* h = Hero();
            if (h && h->PoolLife() == life)
                if (HeroSkins* s = h->Skins()) s->CrossFade(HeroSkins::kIdle, 0.1f);
        });
    }
    if (platform::GameObject* text = goldText.Get()) {
        if (auto* label = text->GetComponent<platform::Text>()) label->SetText("+ " + std::to_string(gold));
        text->transform.SetLocalPosition(starPosition);
        text->SetActive(true);
        // A rise from the previous tick may still be running; it is killed so that two tweens do
        // not move the same text.
        platform::Tweens::KillAll(text);
        platform::Tweens::LocalMove(text->transform, starPosition + platform::Vector3{0, 1, 0}, 1)->OnComplete([this] {
            if (platform::GameObject* t = goldText.Get()) t->SetActive(false);
        });
    }
    EffectLog::Fired(board, EffectKind::GoldMiner, HeroId(), nullptr, 0,
                     MatchTrace::On() ? "gold +" + std::to_string(gold) + ": " + std::to_string(before) + " -> " + std::to_string(board->Gold)
                                      : std::string());
}

void TrapThrowBehaviour::Setup(HeroController& /*hero*/) {
    if (Owner()) StartClock(AttackInterval());
}

// The shared throwing sequence; subclasses supply the bullet, the limit, the lifetime and the log
// kind. A silenced hero leaves before anything changes, and a refused throw or a missing bullet
// ends the tick without sound or log.
void TrapThrowBehaviour::OnTick() {
    HeroController* hero = Hero();
    CharacterController* board = Owner();
    if (!hero || !board || hero->Silenced()) return;
    // Set before MayThrow, so the clock follows the attack speed even while the limit refuses
    // throws.
    SetInterval(AttackInterval());
    if (!MayThrow()) return;
    TrapBullet* bullet = TakeBullet();
    if (!bullet) return;
    if (!sfx.empty()) SfxPlayer::PlaySound(sfx);
    const platform::Vector3 target = board->GetRandomPointOnPath(kPathMin, kPathMax);
    bullet->SetUp(hero, target, kJumpPower, kJumpSeconds, TrapLifetime());
    // Attack damage 40 with a multiplier of 1.25 gives 50. The damage is fixed at the throw, and a
    // negative product becomes 0.
    bullet->Damage = std::max(0, RoundToInt(hero->Data.AttackDamage() * hero->AttackMultiply));
    Thrown(bullet);
    EffectLog::Fired(board, Kind(), HeroId(), nullptr, 0,
                     MatchTrace::On() ? "thrown, damage " + std::to_string(bullet->Damage) : std::string());
}

TrapBullet* LandminePlaceMine::TakeBullet() { return bullet_.Take<LandmineBullet>(landmineBullet); }

void LandminePlaceMine::Thrown(TrapBullet* bullet) { inFlight_.emplace_back(bullet); }

// Adds the mines still in the air to the opened ones on the board that name this hero as creator.
// With 3 flying and 4 opened the result is 7, so a limit of 8 allows one more; at 8, MayThrow
// refuses.
int32_t LandminePlaceMine::LiveMines() {
    // References whose bullet life has ended are dropped first, which also keeps the list from
    // growing with each throw.
    std::erase_if(inFlight_, [](const LifeRef<TrapBullet>& b) { return !b.Get(); });
    int32_t live = static_cast<int32_t>(inFlight_.size());
    HeroController* hero = Hero();
    if (CharacterController* board = Owner())
        for (auto& ref : board->Traps)
            if (auto* mine = dynamic_cast<LandmineTrap*>(ref.Get()); mine && mine->IsOpened() && hero && mine->HeroCreator.Hero() == hero)
                ++live;
    return live;
}

TrapBullet* ThornThrowTrap::TakeBullet() { return bullet_.Take<ThornTrapBullet>(trapBullet); }

void TransformSpeed::OnCreated() {
    ClockBehaviour::OnCreated();
    executer_.Bind(&gameObject());
}

void TransformSpeed::Setup(HeroController& /*hero*/) {
    // A new life: whatever the last one added went with its state.
    executer_.Cancel(end_);
    applied_ = 0;
    if (Owner()) StartClock(static_cast<float>(transformDuration));
}

// Takes off the recorded amount and then zeroes it, so calling this from the timer, the next tick
// and OnDisable subtracts only once. The buff is held at 0 or above.
void TransformSpeed::TakeOff() {
    HeroController* hero = Hero();
    if (hero && applied_ > 0) hero->SetAttackSpeedBuff(std::max(0.0f, hero->Data.ASPDBuff - applied_));
    applied_ = 0;
}

void TransformSpeed::OnTick() {
    HeroController* hero = Hero();
    if (!hero || !Owner()) return;
    // A rise still on is taken off first, so no rise is ever counted twice.
    executer_.Cancel(end_);
    TakeOff();
    const auto add = static_cast<float>(speedAdd);
    // Reads the buff after TakeOff, so the rise is added to a value without the previous one.
    hero->SetAttackSpeedBuff(hero->Data.ASPDBuff + add);
    applied_ = add;
    const float e = Effect();
    // The rise ends at least half a second before the next period is due. With a duration of 7, an
    // Effect of 10 gives 6.5 seconds and an Effect of 3 gives 3; NaN or a negative value gives 0.
    const float seconds = std::max(0.0f, std::min(std::isnan(e) ? 0.0f : e, static_cast<float>(transformDuration) - 0.5f));
    end_ = executer_.DelayRealtime(seconds, [this] { TakeOff(); });
    EffectLog::Fired(Owner(), EffectKind::TransformSpeed, HeroId(), nullptr, 0,
                     MatchTrace::On() ? "attack speed +" + std::to_string(speedAdd) + " for " + MatchTrace::Seconds(seconds) + " s"
                                      : std::string());
}

void TransformSpeed::OnDisable() {
    ClockBehaviour::OnDisable();
    // The pending end is cancelled and the rise taken off at once, so no delayed call acts on the
    // hero after it is put away.
    executer_.Cancel(end_);
    TakeOff();
}

// Shot abilities.

void NuclearStarUp::OnHeroFire(Bullet* bullet) {
    HeroController* hero = Hero();
    if (!HeroStarUp || !bullet || !hero || !Owner()) return;
    // A shot without a nuclear effect leaves HeroStarUp set, so the star-up waits for one that has
    // it.
    if (!dynamic_cast<BulletNuclear*>(bullet->Effect())) return;
    // The hero is armed, not the bullet: a laser whose hit killed its target is back in the pool
    // by the time of this hook, and whoever fires it next would blast.
    HeroStarUp = false;
    hero->SureBlast = true;
    EffectLog::Fired(Owner(), EffectKind::NuclearStarUp, HeroId(), bullet->Target.Get(), 0,
                     MatchTrace::On() ? std::string("next hit blasts") : std::string());
}

void ObstacleInstall::OnHeroFire(Bullet* /*bullet*/) {
    HeroController* hero = Hero();
    CharacterController* board = Owner();
    if (!hero || !board) return;
    // With a chance of 0.25, a roll of 0.1 throws and 0.3 does not. Written as a negated "less
    // than", the test also refuses a NaN chance. The roll comes before the bullet is taken, so a
    // failed roll takes nothing from the pool.
    if (!(board->Rng.Range(0.0f, 1.0f) < EffectR())) return;
    auto* bullet = bullet_.Take<ObstacleBullet>(bulletTemplate);
    if (!bullet) return;
    platform::Vector3 direction;
    // Also fills `direction` with the path's heading at that point, which the rotation below
    // needs.
    const platform::Vector3 point = board->GetRandomPointOnPath(kPathMin, kPathMax, &direction);
    bullet->SetUp(hero, point, kJumpPower, kJumpSeconds, kLifetime);
    // How long the obstacle holds mobs, separate from kLifetime, which SetUp receives as the
    // trap's own lifetime.
    bullet->Duration = std::max(0.0f, Effect());
    bullet->Rotation = platform::math::LookRotation(direction);
    if (!installSfx.empty()) SfxPlayer::PlaySound(installSfx);
    EffectLog::Fired(board, EffectKind::ObstacleInstall, HeroId(), nullptr, 0,
                     MatchTrace::On() ? "thrown, holds " + MatchTrace::Seconds(bullet->Duration) + " s" : std::string());
}

// Replaces the bullet's damage with a running total kept in `damageAdd`. With shots of 100 and an
// add of 20, the first shot at a target deals 120, the second 140 and the third 160. A shot
// without a live target leaves the stack as it was.
void StackDamage::OnHeroFire(Bullet* bullet) {
    if (!bullet || !Owner()) return;
    MobController* target = bullet->Target.Get();
    if (!target) return;
    const int32_t shot = bullet->Damage;
    int32_t base = shot;
    // The LifeRef compares lives as well, so a mob reused from the pool counts as a new target.
    if (target == lastTarget.Get()) {
        base = damageAdd;
    } else {
        lastTarget.Set(target);
    }
    const int32_t add = std::max(0, RoundToInt(Effect() * StarMultiply()));
    // Stacks stop at the largest damage rather than wrapping round.
    damageAdd = platform::math::AddSaturated(base, add);
    bullet->Damage = damageAdd;
    // Logs just the part above the shot's own damage, widened to 64 bits before the subtraction so
    // it cannot overflow.
    EffectLog::Fired(Owner(), EffectKind::StackDamage, HeroId(), target, std::max<int64_t>(0, static_cast<int64_t>(damageAdd) - shot),
                     MatchTrace::On() ? "shot " + std::to_string(shot) + " -> " + std::to_string(damageAdd) : std::string());
}

void TransformAttack::OnCreated() {
    BaseHeroBehaviour::OnCreated();
    executer_.Bind(&gameObject());
}

// Keeps the ability's copy and the hero's share in step; the phase 2 log text reads the copy.
void TransformAttack::SetPhaseBuff(float value) {
    ASPDMultiplyBuff = value;
    if (HeroController* hero = Hero()) hero->SetAbilityAttackSpeedShare(value);
}

// Must run before `listened_` is pointed at another mob, because the id is only meaningful
// together with the mob that issued it.
void TransformAttack::StopListening() {
    if (MobController* mob = listened_.Get()) mob->onDisappear.Remove(listenId_);
    listened_.Reset();
    listenId_ = 0;
}

// Clears timers, listener, target and both hero effects, so a reused model starts without a frenzy
// from its last life.
void TransformAttack::Setup(HeroController& hero) {
    executer_.CancelAll();
    reset_ = {};
    StopListening();
    Target.Reset();
    hero.SureCritical = false;
    SetPhaseBuff(0);
    lastAttackTime = 0;
}

void TransformAttack::OnDisable() {
    executer_.CancelAll();
    reset_ = {};
    StopListening();
    Target.Reset();
    if (HeroController* hero = Hero()) hero->SureCritical = false;
    ASPDMultiplyBuff = 0;
}

void TransformAttack::ScheduleReset() {
    // Cancelling the earlier check first leaves one pending reset, counted from the latest call.
    executer_.Cancel(reset_);
    reset_ = executer_.Delay(resetTimeout, [this] { Reset(); });
}

void TransformAttack::OnHeroFire(Bullet* bullet) {
    HeroController* hero = Hero();
    if (!bullet || !hero || !Owner()) return;
    MobController* target = bullet->Target.Get();
    if (!target) return;
    if (target == Target.Get()) {
        // Further shots at the same target just note the time; the phase timers keep running, and
        // Reset reads this time when it fires.
        lastAttackTime = platform::Time::time();
        return;
    }
    hero->SureCritical = false;
    SetPhaseBuff(0);
    // Drops the old target's phase calls along with its reset, so they cannot advance the new
    // frenzy.
    executer_.CancelAll();
    reset_ = {};
    // With the default durations, phase 2 comes 2 seconds after this shot and phase 3 another 2
    // seconds later.
    executer_.Delay(firstPhaseDuration, [this] { SecondPhase(); });
    ScheduleReset();
    // The old target is no longer listened to: its going says nothing of this frenzy.
    StopListening();
    Target.Set(target);
    listened_ = platform::Ref<MobController>(target);
    // The life number is captured with the listener, so a notice from a later life of the same
    // pooled mob is ignored.
    listenId_ = target->onDisappear.Add([this, life = target->PoolLife()](MobController* m) {
        if (m && m->PoolLife() == life) OnTargetDisappear();
    });
}

void TransformAttack::SecondPhase() {
    SetPhaseBuff(1);
    executer_.Delay(secondPhaseDuration, [this] { ThirdPhase(); });
    ScheduleReset();
    EffectLog::Fired(Owner(), EffectKind::TransformAttack, HeroId(), Target.Get(), 0,
                     MatchTrace::On() ? std::string("phase 2: attack speed x") + MatchTrace::Seconds(Hero() ? Hero()->Data.ASPDMultiplyBuff + ASPDMultiplyBuff : 0)
                                      : std::string());
}

void TransformAttack::ThirdPhase() {
    if (HeroController* hero = Hero()) hero->SureCritical = true;
    ScheduleReset();
    EffectLog::Fired(Owner(), EffectKind::TransformAttack, HeroId(), Target.Get(), 0,
                     MatchTrace::On() ? std::string("phase 3: every shot critical") : std::string());
}

void TransformAttack::Reset() {
    // Checks the time of the last repeated shot instead of being rescheduled by each one. With a
    // timeout of 2 and a last shot at 5, a check at 6.5 waits again and the one at 8.5 ends the
    // frenzy, so the end can come later than the bare timeout.
    if (platform::Time::time() > lastAttackTime + resetTimeout) {
        if (HeroController* hero = Hero()) hero->SureCritical = false;
        SetPhaseBuff(0);
        reset_ = {};
        return;
    }
    reset_ = executer_.Delay(resetTimeout, [this] { Reset(); });
}

// Reached through the listener added in OnHeroFire; it clears both hero effects at once instead of
// waiting for Reset.
void TransformAttack::OnTargetDisappear() {
    executer_.Cancel(reset_);
    reset_ = {};
    StopListening();
    if (HeroController* hero = Hero()) hero->SureCritical = false;
    SetPhaseBuff(0);
}

}  // namespace gatehold
