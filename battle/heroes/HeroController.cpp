/*
 * Runs a hero model's attack cycle: Update starts an attack once its time has come and the board
 * reports a mob, StartAttack picks the target and plays the clip, and the clip's event calls
 * OnAttackAnim, which fires and fades back to idle. SetData must come first, since Update does
 * nothing before it. Stats flow from Data and the buffs through RecomputeAttackSpeed into the
 * attack interval and the clip's play speed. SetData also raises the pool life, which makes target
 * and lift callbacks left from an earlier use do nothing.
 */
#include "battle/heroes/HeroController.h"

#include <algorithm>
#include <cmath>

#include "battle/GameConfig.h"
#include "battle/board/ActorSlot.h"
#include "battle/board/CharacterController.h"
#include "battle/bullets/Bullet.h"
#include "battle/heroes/BaseHeroBehaviour.h"
#include "battle/heroes/HeroSkins.h"
#include "battle/mobs/MobController.h"
#include "framework/data/UserProperty.h"
#include "framework/util/PoolSystem.h"
#include "platform/Geometry.h"
#include "platform/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "presentation/audio/SfxPlayer.h"

namespace gatehold {

void HeroController::OnCreated() {
    skins_ = platform::Ref<HeroSkins>(gameObject().GetComponent<HeroSkins>());
    touch_ = platform::Ref<TouchHandler>(gameObject().GetComponent<TouchHandler>());
    for (BaseHeroBehaviour* b : gameObject().GetComponents<BaseHeroBehaviour>()) behaviours_.emplace_back(b);
    // The shot comes at the attack clip's event, from whichever skin is shown.
    if (HeroSkins* skins = skins_.Get())
        for (SkinConfig& skin : skins->skins)
            if (AnimationInstancing* instance = skin.animIns.Get())
                instance->onAnimationEvent = [this, instance] {
                    // Events raised while another clip plays are dropped, so only the attack clip
                    // fires a shot.
                    if (instance->PlayingIndex == HeroSkins::kAttack) OnAttackAnim();
                };
    // Touch stays off until SetTouchEnabled registers the handlers.
    if (touch_) touch_->SetEnabled(false);
}

void HeroController::OnEnable() { allowDrag = false; }

// A model being switched off lets go of what still points at it or depends on it: touch handlers,
// the laser, the target's listener and running tweens.
void HeroController::OnDisable() {
    SetTouchEnabled(false);
    DropLaser();
    ForgetTarget();
    platform::Tweens::KillAll(&gameObject());
}

void HeroController::SetData(HeroData data) {
    // A new life: references held for the last one let go.
    ++poolLife_;
    Data = std::move(data);
    hasData_ = true;
    abilityASPDShare_ = 0;
    SureBlast = false;
    ForgetTarget();
    AttackTime = 0;
    // A CritDmg of 50 gives a factor of 1.5.
    criticalMultiply = 1.0f + static_cast<float>(UserProperty::CritDmg().AsInt()) / 100.0f;
    // Needs the new Data and the cleared ability share, as both enter the speed.
    RecomputeAttackSpeed();
    criticalChancePercent = Data.CriticalChance() + Data.CriticalChanceBuff;
    // A hero that arrives above grade 1 has OnHeroStarUp called on its abilities from here
    // already.
    SetStar(Data.Star);
    if (HeroSkins* skins = skins_.Get()) skins->PlayAnimation(HeroSkins::kIdle);
}

// When no row exists for the grade, the look, multiplier and scale keep their former values, but
// Data.Star still changes and the abilities are still told.
void HeroController::SetStar(int32_t star) {
    const GameConfig* config = GameConfig::Ins();
    const StarConfig* row = config ? config->FindStarConfig(star) : nullptr;
    if (row) {
        if (HeroSkins* skins = skins_.Get()) skins->SetStar(*row);
        AttackMultiply = row->multiplyValue;
        const float s = row->scale;
        // The row's scale is added to the base, not multiplied: 0.05 gives 0.45 on each axis.
        transform().SetLocalScale({BaseScale.x + s, BaseScale.y + s, BaseScale.z + s});
    }
    Data.Star = star;
    if (star > 1)
        for (auto& b : behaviours_)
            if (b) b->OnHeroStarUp();
}

void HeroController::LevelUp() {
    Data.LevelUp();
    // Done before the abilities are told, so they find the new interval.
    RecomputeAttackSpeed();
    for (auto& b : behaviours_)
        if (b) b->OnHeroLevelUp();
}

float HeroController::CurrentAttackSpeed() const {
    // With a speed of 1, a buff of 0.5, a multiplier of 1.2 and a share of 0.3 this is 1.5 × 1.5 =
    // 2.25 attacks a second.
    return (Data.AttackSpeed() + Data.ASPDBuff) * (Data.ASPDMultiplyBuff + abilityASPDShare_);
}

void HeroController::SetAbilityAttackSpeedShare(float share) {
    // Negative shares and NaN count as 0.
    abilityASPDShare_ = share > 0 ? share : 0.0f;
    RecomputeAttackSpeed();
}

void HeroController::UpdateAttackSpeed(float speed) {
    // NaN and speeds at or below 0 from content read as the slowest.
    if (!(speed >= kMinAttackSpeed)) speed = kMinAttackSpeed;
    speed = std::min(speed, kMaxAttackSpeed);
    // The clip is sped up to fit the interval but never slowed below normal. At speed 2 it plays
    // at 2.666 and lasts 0.5 s, the whole interval; at speed 0.5 it plays at 1 and the hero idles
    // for the rest of the 2 s.
    const float play = std::max(1.0f, speed * attackAnimDuration);
    if (HeroSkins* skins = skins_.Get()) skins->SetAnimationPlaySpeed(HeroSkins::kAttack, play);
    attackInterval = 1.0f / speed;
}

void HeroController::SetAttackSpeedBuff(float value) {
    Data.ASPDBuff = value;
    RecomputeAttackSpeed();
}

void HeroController::SetAttackSpeedMultiplyBuff(float multiply) {
    // A multiplier below 1 is raised to 1, so this buff can't slow the hero.
    Data.ASPDMultiplyBuff = std::max(1.0f, multiply);
    RecomputeAttackSpeed();
}

void HeroController::SetCritChanceBuff(float value) {
    // The value replaces the former buff; buffs do not add up here.
    Data.CriticalChanceBuff = value;
    criticalChancePercent = Data.CriticalChance() + value;
}

void HeroController::Setup() {
    SetSilenced(false);
    AttackEnabled = true;
    CanFire = true;
    // Comes after the flags are reset, so an ability may change them in its own set-up.
    for (auto& b : behaviours_)
        if (b) b->Setup(*this);
}

void HeroController::SetSlot(ActorSlot* slot) {
    Slot = platform::Ref<ActorSlot>(slot);
    // Null only forgets the slot. RemoveSlot is the way to empty it and tell the abilities.
    if (!slot) return;
    slot->AddHero(this);
    transform().SetPosition(slot->transform().Position());
    transform().SetLocalRotation(platform::Quaternion::Euler(0, 180, 0));
    for (auto& b : behaviours_)
        if (b) b->OnInstallSlot(slot);
}

ActorSlot* HeroController::RemoveSlot() {
    ActorSlot* old = Slot.Get();
    if (old) {
        old->RemoveHero();
        // Slot still points at the old slot while the abilities are told, so they can read it from
        // the hero too.
        for (auto& b : behaviours_)
            if (b) b->OnUninstallSlot(old);
    }
    Slot.Reset();
    return old;
}

void HeroController::SetTouchEnabled(bool enabled) {
    TouchHandler* touch = touch_.Get();
    if (!touch) return;
    // The old handlers go first even when enabling, so a second call with true doesn't handle each
    // touch twice.
    touch->onTouchBegan.Remove(touchIds_[0]);
    touch->onTouchMoved.Remove(touchIds_[1]);
    touch->onTouchEnded.Remove(touchIds_[2]);
    touch->onTouchCanceled.Remove(touchIds_[3]);
    touchIds_[0] = touchIds_[1] = touchIds_[2] = touchIds_[3] = 0;
    touch->SetEnabled(enabled);
    if (!enabled) return;
    touchIds_[0] = touch->onTouchBegan.Add([this](const TouchHandler::TouchData& d) { OnTouchBegin(d); });
    touchIds_[1] = touch->onTouchMoved.Add([this](const TouchHandler::TouchData& d) { OnTouchMoved(d); });
    touchIds_[2] = touch->onTouchEnded.Add([this](const TouchHandler::TouchData& d) { OnTouchEnded(d); });
    touchIds_[3] = touch->onTouchCanceled.Add([this](const TouchHandler::TouchData& d) { OnTouchCanceled(d); });
}

void HeroController::SetSilenced(bool silenced) {
    silenced_ = silenced;
    if (ActorSlot* slot = Slot.Get()) slot->ShowSilence(silenced);
    if (silenced) DropLaser();
}

float HeroController::Draw() {
    CharacterController* owner = Owner.Get();
    // A hero on a board draws from that board's generator, so each roll moves the board's sequence
    // on.
    return owner ? owner->Rng.Range(0.0f, 1.0f) : platform::Random::Default().Range(0.0f, 1.0f);
}

// The chance is compared with a draw between 0 and 1, so 0.25 means about one shot in four.
// SureCritical skips the draw and leaves the generator where it was.
bool HeroController::IsCritical() { return SureCritical || Draw() < criticalChancePercent; }

int32_t HeroController::ShotDamage(bool critical) const {
    // With a multiplier of 1.5, a critical factor of 1.5 and attack damage of 10, a critical
    // carries 22.5, rounded to 22, and a plain shot 15.
    const float m = AttackMultiply * (critical ? criticalMultiply : 1.0f);
    return std::max(0, platform::math::RoundToInt(m * Data.AttackDamage()));
}

double HeroController::DamagePerSecond() const {
    // The interval is 0 until a speed has been set, which reads as no damage instead of a division
    // by 0.
    return attackInterval > 0 ? static_cast<double>(ShotDamage(false)) / attackInterval : 0.0;
}

Bullet* HeroController::BulletTemplate() {
    // The prefab is loaded again only when the path changes. The path is noted even if the load
    // gives nothing, so a failed load isn't repeated at every shot.
    if (bulletPrefabPath_ != bulletTemplate.path) {
        bulletPrefabPath_ = bulletTemplate.path;
        bulletPrefab_ = platform::Ref<platform::GameObject>(bulletTemplate ? platform::Resources::LoadPrefab(bulletTemplate.path) : nullptr);
    }
    platform::GameObject* prefab = bulletPrefab_.Get();
    return prefab ? prefab->GetComponent<Bullet>() : nullptr;
}

void HeroController::SetTarget(MobController* mob) {
    // Keeping the same mob leaves its listener in place. Null always goes on, to clear what is
    // left of the old target.
    if (mob == listened_.Get() && Target.Get() == mob && mob) return;
    ForgetTarget();
    Target.Set(mob);
    if (!mob) return;
    listened_ = platform::Ref<MobController>(mob);
    // The captured life keeps a listener from an earlier use from dropping the target of the
    // present one.
    listenId_ = mob->onDisappear.Add([this, life = poolLife_](MobController* m) {
        if (life == poolLife_) OnTargetDisappear(m);
    });
}

void HeroController::ForgetTarget() {
    // Goes through listened_ instead of Target, which is held by life and may be empty while the
    // mob still has the listener.
    if (MobController* mob = listened_.Get()) mob->onDisappear.Remove(listenId_);
    listened_.Reset();
    listenId_ = 0;
    Target.Reset();
}

void HeroController::DropLaser() {
    Bullet* laser = beamIns.Get();
    // Cleared before Deactive, so a call back into DropLaser from there would find no laser.
    beamIns.Reset();
    if (!laser) return;
    laser->Deactive();
    laser->gameObject().SetActive(false);
}

void HeroController::EndAttackAnimation(float fade) {
    if (HeroSkins* skins = skins_.Get()) skins->CrossFade(HeroSkins::kIdle, fade);
}

void HeroController::StartAttack() {
    SetTarget(onFindTarget ? onFindTarget(this) : nullptr);
    // The wait runs from the attack's start, not from its shot, so a later speed change first
    // counts at the next start.
    AttackTime = platform::Time::time() + attackInterval;
    HeroSkins* skins = skins_.Get();
    if (skins && skins->AnimationInstance()) {
        skins->CrossFade(HeroSkins::kAttack, 0.05f);
        return;
    }
    // A model without skins has no clip to wait for: it shoots as the attack starts.
    OnAttackAnim();
}

void HeroController::Update() {
    if (!hasData_) return;
    const bool acting = !silenced_ && CanFire && AttackEnabled;
    const bool attacks = Data.TargetType != TargetType::None && Data.TargetType != TargetType::Trap;
    // The board is asked last, only when the hero could attack at this moment.
    if (attacks && acting && AttackTime < platform::Time::time() && onCheckHaveMob && onCheckHaveMob(this)) StartAttack();
    // Checked every frame, so a laser also ends when the hero is picked up or the board pauses
    // attacks.
    if (!acting) DropLaser();
    // A held hero follows the finger and does not turn to its target.
    if (allowDrag) {
        transform().SetPosition(dragTarget);
        return;
    }
    if (MobController* target = Target.Get()) TurnTowards(target->GetCenter().transform.Position());
}

void HeroController::TurnTowards(const platform::Vector3& aim) {
    // Halfway from the rotation it has to the one facing `aim`, every frame: the same bits as
    // SetRotation(Nlerp(Rotation(), LookRotation(aim - Position()), 0.5)), without walking the
    // parents again while none of them moved.
    using platform::math::SameBits;
    platform::Transform& t = transform();
    TurnMemo& m = turn_;
    // The transform is read again only if it or a parent was stamped after the last reading.
    if (m.at == 0 || t.ChainStamp() > m.at) {
        platform::Transform* parent = t.Parent();
        m.hasParent = parent != nullptr;
        m.parentRotation = parent ? parent->Rotation() : platform::Quaternion::Identity();
        m.position = t.Position();
        m.rotation = t.Rotation();
    }
    const platform::Vector3 to = aim - m.position;
    if (!m.looked || !SameBits(to, m.to)) {
        m.look = platform::math::LookRotation(to);
        m.to = to;
        m.looked = true;
    }
    const platform::Quaternion turned = platform::math::Nlerp(m.rotation, m.look, 0.5f);
    // The blend is in world space, but the transform stores its rotation relative to the parent. A
    // hero 90 degrees off its target is about 45 off after one frame, then about 22.5.
    const platform::Quaternion local = m.hasParent ? m.parentRotation.Inverse() * turned : turned;
    // Turned all the way already: writing the same value again would only mark it moved.
    if (!SameBits(local, t.LocalRotation())) t.SetLocalRotation(local);
    // Built from the local value, as the transform itself would give it, so the memo matches a
    // fresh reading.
    m.rotation = m.hasParent ? m.parentRotation * local : local;
    // Taken after the write above, so the hero's own turn doesn't count as a move by something
    // else.
    m.at = platform::Transform::Now();
}

// Has to run before the bullet's Active, so that it starts with its place, target and damage set.
void HeroController::PrepareBullet(Bullet& bullet, MobController* target, int32_t damage, bool critical) {
    bullet.transform().SetPosition(GunPoint().transform.Position());
    bullet.Target.Set(target);
    bullet.Damage = damage;
    bullet.Hero.Set(this);
    bullet.Critical = critical;
}

void HeroController::OnAttackAnim() {
    // The target may have gone between the attack's start and this event. A new one is looked for,
    // and a laser made for the old one is dropped.
    if (!Target.Get()) {
        SetTarget(onFindTarget ? onFindTarget(this) : nullptr);
        DropLaser();
    }
    MobController* target = Target.Get();
    // With no target, or while silenced, nothing is fired and only the fade to idle remains.
    Bullet* tmpl = target && !silenced_ ? BulletTemplate() : nullptr;
    if (tmpl) {
        // Asked once per shot, because an override may count the calls.
        const bool critical = IsCritical();
        const int32_t damage = ShotDamage(critical);
        Bullet* shot = nullptr;
        if (tmpl->bulletType == BulletType::Lazer) {
            shot = beamIns.Get();
            if (!shot) {
                shot = PoolSystem::RequireObject(tmpl);
                if (shot) {
                    PrepareBullet(*shot, target, damage, critical);
                    shot->Active();
                    beamIns.Set(shot);
                }
            } else {
                // A live laser is kept from shot to shot, and only its damage and critical mark
                // are renewed.
                shot->Damage = damage;
                shot->Critical = critical;
            }
            // The laser stays on the mob it was made for.
            if (shot) shot->OnHit(shot->Target.Get());
        } else if ((shot = PoolSystem::RequireObject(tmpl))) {
            PrepareBullet(*shot, target, damage, critical);
            shot->Active();
        }
        if (!attackSfx.empty()) SfxPlayer::PlaySound(attackSfx);
        // The shot is null if the pool gave no bullet, so OnHeroFire must accept null.
        for (auto& b : behaviours_)
            if (b) b->OnHeroFire(shot);
    }
    EndAttackAnimation(0.1f);
}

void HeroController::OnTargetDisappear(MobController* mob) {
    if (mob && mob == listened_.Get()) mob->onDisappear.Remove(listenId_);
    listened_.Reset();
    listenId_ = 0;
    // Only a hero with a live laser breaks off here. Any other plays its clip on, and OnAttackAnim
    // looks for a new target at the event.
    if (beamIns.Get()) {
        EndAttackAnimation(0.05f);
        DropLaser();
    }
    Target.Reset();
}

void HeroController::OnTouchBegin(const TouchHandler::TouchData& /*data*/) {
    CanFire = false;
    // Dragging waits for the lift to end; until then Update would pull the hero to an old
    // dragTarget.
    allowDrag = false;
    if (onSelected) onSelected(this);
    platform::Transform& t = transform();
    // Stops a glide back to the slot that may still be running and would fight the lift.
    platform::Tweens::KillAll(&gameObject());
    platform::Tweens::LocalMove(t, t.LocalPosition() + touchOffset, snapTouchDuration)
        ->OnComplete([this, life = poolLife_] {
            if (life != poolLife_) return;
            allowDrag = true;
            // The drag starts from the lifted place, so the hero doesn't jump when Update takes
            // over.
            dragTarget = transform().Position();
        });
}

void HeroController::OnTouchMoved(const TouchHandler::TouchData& data) {
    // Only the goal moves here; Update puts the hero there.
    dragTarget = dragTarget + data.deltaTranslation;
    if (onHeroDragged) onHeroDragged(this);
}

void HeroController::LetGo() {
    // Every grade is released alike, the highest too: a hero left held would never fire again.
    platform::Tweens::KillAll(&gameObject());
    CanFire = true;
    allowDrag = false;
    // A board already gone (the match torn down mid-drag) has no pick to let go.
    if (onSelected && Owner) onSelected(nullptr);
}

void HeroController::OnTouchEnded(const TouchHandler::TouchData& /*data*/) {
    // Comes before the board is asked, so the hero can fire again whatever the answer.
    LetGo();
    const bool handled = onCheckReleaseHero && onCheckReleaseHero(this);
    // True means the board has dealt with the drop. Otherwise the hero glides back to its slot, if
    // it has one.
    if (handled) return;
    if (ActorSlot* slot = Slot.Get()) platform::Tweens::Move(transform(), slot->transform().Position(), 0.2);
}

void HeroController::OnTouchCanceled(const TouchHandler::TouchData& /*data*/) {
    LetGo();
    if (ActorSlot* slot = Slot.Get()) platform::Tweens::Move(transform(), slot->transform().Position(), 0.2);
}

void HeroController::SetGrayScale(float value) {
    // This and the two setters below do nothing on a model without skins.
    if (HeroSkins* skins = skins_.Get()) skins->SetGrayScale(value);
}

void HeroController::SetBrightness(float value) {
    if (HeroSkins* skins = skins_.Get()) skins->SetBrightness(value);
}

void HeroController::SetTintColor(const platform::Color& color) {
    if (HeroSkins* skins = skins_.Get()) skins->SetTintColor(color);
}

}  // namespace gatehold
