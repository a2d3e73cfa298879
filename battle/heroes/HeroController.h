#pragma once
// The component of a hero's battle model. On a board it sits on a slot, asks its board for a
// target, starts an attack every 1 / attack speed seconds and fires a pooled bullet when the
// attack animation reaches its event, rolls criticals, applies its merge grade, level and buffs,
// can be silenced, and on the local board can be picked up and dropped on another slot. As the
// model of a line-up entry or of a mob it is switched off and only shows the hero.
//
// The model comes from a pool and is handed out again once put back: whatever refers to it for
// one match's use holds it by its life (PoolLife), which moves on at each set-up.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/HeroData.h"
#include "battle/bullets/PoolLife.h"
#include "framework/util/TemplateRef.h"
#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/world/TouchHandler.h"

namespace gatehold {

class ActorSlot;
class BaseHeroBehaviour;
class Bullet;
class CharacterController;
class HeroSkins;
class MobController;

class HeroController : public platform::Component {
    GATEHOLD_TYPE(HeroController)
public:
    static constexpr const char* kAttack = "Attack";
    static constexpr platform::Vector3 BaseScale{0.4f, 0.4f, 0.4f};
    // Attack speeds are held to this range, whatever content and buffs say: a hero never attacks
    // every frame, and never divides by a speed of 0.
    static constexpr float kMinAttackSpeed = 0.05f;
    static constexpr float kMaxAttackSpeed = 10.0f;

    // The bullet prefab this hero fires (a Bullet on its root).
    TemplateRef bulletTemplate;
    // Where bullets and beams start; the object itself when none.
    platform::ObjectRef<platform::GameObject> gunPoint;
    // The point bullets aim at on the model; the object itself when none.
    platform::ObjectRef<platform::GameObject> center;
    // The lift of a picked-up hero, and how long it takes.
    platform::Vector3 touchOffset{0, 0.5f, 0};
    float snapTouchDuration = 0.1f;
    // The attack animation's length at play speed 1.
    float attackAnimDuration = 1.333f;
    std::string attackSfx;
    std::string deadSfx;
    // How much a model's health bar rises per grade.
    float ScalePerStar = 0.05f;

    template <class V>
    void Visit(V& v) {
        v("bulletTemplate", bulletTemplate.path);
        v("gunPoint", gunPoint);
        v("center", center);
        v("touchOffset", touchOffset);
        v("snapTouchDuration", snapTouchDuration);
        platform::VisitInRange(v, "attackAnimDuration", attackAnimDuration, 0.01f, 60);
        v("attackSfx", attackSfx);
        v("deadSfx", deadSfx);
        v("ScalePerStar", ScalePerStar);
    }

    HeroData Data;
    // The board the hero fights for; none for line-up and mob models.
    platform::Ref<CharacterController> Owner;
    platform::Ref<ActorSlot> Slot;
    // Off while the player holds the hero.
    bool CanFire = true;
    // Off during a boss round's pull-back (the board's Pause).
    bool AttackEnabled = true;
    // Every shot critical while set (an ability's).
    bool SureCritical = false;
    // The hero's next hit with a nuclear effect blasts without its chance roll (an ability's
    // arming, for whichever of the hero's shots hits next; a new life starts without it).
    bool SureBlast = false;
    // Game time of the next attack start at the earliest.
    float AttackTime = 0;
    LifeRef<MobController> Target;
    float AttackMultiply = 1;
    float attackInterval = 0;
    float criticalChancePercent = 0;
    float criticalMultiply = 0;
    bool allowDrag = false;
    platform::Vector3 dragTarget{};
    // The live laser of a laser hero.
    LifeRef<Bullet> beamIns;

    // The board's hooks (set when it places the hero).
    std::function<bool(HeroController*)> onCheckHaveMob;
    std::function<MobController*(HeroController*)> onFindTarget;
    std::function<void(HeroController*)> onSelected;
    std::function<void(HeroController*)> onHeroDragged;
    std::function<bool(HeroController*)> onCheckReleaseHero;

    void SetData(HeroData data);
    void SetStar(int32_t star);
    int32_t Star() const { return Data.Star; }
    int32_t DetailId() const { return Data.DetailId(); }
    void LevelUp();
    // `speed` in attacks a second, held to [kMinAttackSpeed, kMaxAttackSpeed].
    void UpdateAttackSpeed(float speed);
    void SetAttackSpeedBuff(float value);
    void SetAttackSpeedMultiplyBuff(float multiply);
    void SetCritChanceBuff(float value);
    // An ability's share of the attack-speed multiplier, kept apart from the slot's: the multiplier
    // is 1 + the slot's buff + this share.
    void SetAbilityAttackSpeedShare(float share);
    float AbilityAttackSpeedShare() const { return abilityASPDShare_; }
    void UpdateCritChance(float chance) { criticalChancePercent = chance; }
    // (AttackSpeed + ASPDBuff) × (ASPDMultiplyBuff + the ability's share), as passed to
    // UpdateAttackSpeed.
    float CurrentAttackSpeed() const;
    // Ready for play: not silenced, attacking, then each ability's set-up.
    void Setup();
    void SetSlot(ActorSlot* slot);
    ActorSlot* RemoveSlot();
    void SetTouchEnabled(bool enabled);
    // The shot, at the attack animation's event.
    void OnAttackAnim();
    void OnTargetDisappear(MobController* mob);
    void OnTouchBegin(const TouchHandler::TouchData& data);
    void OnTouchMoved(const TouchHandler::TouchData& data);
    void OnTouchEnded(const TouchHandler::TouchData& data);
    // A drag that ended with no drop (off the touch plane, cancelled): the hero is let go where
    // it is held, goes back to its slot and fires again; no board action is asked for.
    void OnTouchCanceled(const TouchHandler::TouchData& data);
    virtual bool IsCritical();
    void SetGrayScale(float value);
    void SetBrightness(float value);
    void SetTintColor(const platform::Color& color);
    bool Silenced() const { return silenced_; }
    void SetSilenced(bool silenced);

    // The damage one shot carries now: star multiplier × (critical factor) × attack damage,
    // rounded half to even, never below 0.
    int32_t ShotDamage(bool critical) const;
    // The damage a second this hero deals at its current attack speed, criticals left out (the
    // trace and the balance read it).
    double DamagePerSecond() const;

    platform::GameObject& Center() const { return center ? *center.Get() : gameObject(); }
    platform::GameObject& GunPoint() const { return gunPoint ? *gunPoint.Get() : gameObject(); }
    HeroSkins* Skins() const { return skins_.Get(); }
    // The bullet template, or none.
    Bullet* BulletTemplate();
    uint32_t PoolLife() const { return poolLife_; }

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Ends a pick-up: fires again, follows the finger no more, the board's pick let go.
    void LetGo();
    void StartAttack();
    void EndAttackAnimation(float fade);
    void SetTarget(MobController* mob);
    void ForgetTarget();
    void DropLaser();
    void RecomputeAttackSpeed() { UpdateAttackSpeed(CurrentAttackSpeed()); }
    void PrepareBullet(Bullet& bullet, MobController* target, int32_t damage, bool critical);
    float Draw();
    void TurnTowards(const platform::Vector3& aim);

    // What turning towards the target last read and worked out. A hero stands still on its slot
    // while it turns, so its position and its parent's rotation hold until something moves it or
    // a parent (Transform's stamps tell); the look rotation holds while the direction to the
    // target is the same to the bit.
    struct TurnMemo {
        // The tick the values below were read at (0: none yet).
        uint64_t at = 0;
        bool hasParent = false;
        platform::Vector3 position;
        platform::Quaternion parentRotation;
        // The world rotation, as Transform::Rotation gives it.
        platform::Quaternion rotation;
        bool looked = false;
        platform::Vector3 to;
        platform::Quaternion look;
    };
    TurnMemo turn_;

    platform::Ref<HeroSkins> skins_;
    platform::Ref<TouchHandler> touch_;
    std::vector<platform::Ref<BaseHeroBehaviour>> behaviours_;
    platform::Ref<platform::GameObject> bulletPrefab_;
    std::string bulletPrefabPath_;
    bool hasData_ = false;
    bool silenced_ = false;
    float abilityASPDShare_ = 0;
    uint32_t poolLife_ = 0;
    int touchIds_[4] = {0, 0, 0, 0};
    // The mob whose disappearance is listened for, and the listener's id.
    platform::Ref<MobController> listened_;
    int listenId_ = 0;
};

}  // namespace gatehold
