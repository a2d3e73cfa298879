#include "battle/bullets/Bullet.h"

#include <algorithm>
#include <cmath>

#include "battle/bullets/BaseBulletEffect.h"
#include "battle/bullets/BeamFx.h"
#include "battle/heroes/HeroController.h"
#include "battle/mobs/MobController.h"
#include "framework/util/PoolSystem.h"
#include "platform/Geometry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "presentation/effects/VFXPlayback.h"

namespace gatehold {

platform::GameObject* Bullet::Prefab(const TemplateRef& path, CachedPrefab& cache) {
    // Looked up once per bullet, not at every shot.
    if (!cache.looked || cache.path != path.path) {
        cache.looked = true;
        cache.path = path.path;
        cache.prefab = platform::Ref<platform::GameObject>(path ? platform::Resources::LoadPrefab(path.path) : nullptr);
    }
    return cache.prefab.Get();
}

void Bullet::OnCreated() {
    executer_.Bind(&gameObject());
    if (auto* effect = gameObject().GetComponentInChildren<BaseBulletEffect>(true)) {
        effect_ = platform::Ref<BaseBulletEffect>(effect);
        effect->Bind(*this);
    }
    SetEnabled(false);
}

void Bullet::ShowRenderers(bool shown) {
    for (auto& part : renderers)
        if (part) part->SetActive(shown);
}

void Bullet::PlayFx(const TemplateRef& fx, CachedPrefab& cache, const platform::Vector3& position, const platform::Vector3* forward) {
    platform::GameObject* prefab = Prefab(fx, cache);
    if (!prefab) return;
    platform::GameObject* clone = PoolSystem::RequireObject(prefab);
    auto* playback = clone ? clone->GetComponent<VFXPlayback>() : nullptr;
    if (!playback) return;
    clone->transform.SetPosition(position);
    if (forward) clone->transform.SetRotation(platform::math::LookRotation(*forward));
    playback->Play();
}

void Bullet::Active() {
    // Each shot is a life of its own: whatever still refers to the last one lets go.
    ++poolLife_;
    hits_ = 0;
    SetEnabled(true);
    ShowRenderers(true);
    MobController* target = Target.Get();
    if (muzzleFxTemplate && target) {
        const platform::Vector3 aim = target->GetCenter().transform.Position() - transform().Position();
        transform().SetRotation(platform::math::LookRotation(aim));
        const platform::Vector3 forward = transform().Forward();
        PlayFx(muzzleFxTemplate, muzzlePrefab_, transform().Position(), &forward);
    }
    if (onActive) onActive(target);
    if (beamFxTemplate && !beamIns) {
        if (platform::GameObject* prefab = Prefab(beamFxTemplate, beamPrefab_))
            if (platform::GameObject* clone = PoolSystem::RequireObject(prefab))
                beamIns = platform::Ref<BeamFx>(clone->GetComponent<BeamFx>());
    }
    BeamFx* beam = beamIns.Get();
    HeroController* hero = Hero.Get();
    if (beam && target) {
        platform::GameObject& start = hero ? hero->GunPoint() : gameObject();
        if (bulletType == BulletType::Lazer) {
            beam->ShotBeam(start, target->GetCenter(), kLaserTimeToLive, -1);
        } else {
            beam->ShotBeam(start, target->GetCenter(), speed * kBeamSecondsAtSpeed12 / 12.0f, 0);
            beam->onBeamEnd = [this, life = poolLife_] {
                if (life == poolLife_) OnBeamEnd();
            };
        }
    }
}

void Bullet::OnBeamEnd() {
    // A target that died meanwhile is gone: the hit does nothing to it.
    if (MobController* target = Target.Get()) OnHit(target);
    ShowRenderers(false);
    // Ended by itself: the bullet stops and hides a little later. Ended by the bullet's own stop
    // (its target gone, its hero dropping it), the stop has done the rest.
    if (!Enabled()) return;
    Deactive();
    HideLater(kHideAfterHit);
}

void Bullet::HideLater(float seconds) {
    executer_.Delay(seconds, [this, life = poolLife_] {
        if (life == poolLife_ && gameObject().ActiveSelf()) gameObject().SetActive(false);
    });
}

void Bullet::Deactive() {
    SetEnabled(false);
    ShowRenderers(false);
    if (BeamFx* beam = beamIns.Get()) {
        beamIns.Reset();
        beam->StopBeam(false);
    }
    if (onDeactive) onDeactive();
}

void Bullet::OnHit(MobController* mob) {
    if (!mob || !mob->gameObject().ActiveInHierarchy()) return;
    if (onHitTarget) onHitTarget(mob);
    ++hits_;
    // The shot's hero is read now: a hero merged away or put back since the shot fired is nobody.
    mob->OnBulletHit(*this, Hero.Get());
    if (hitFxTemplate) PlayFx(hitFxTemplate, hitPrefab_, mob->GetCenter().transform.Position(), nullptr);
}

void Bullet::UpdateMissile(MobController& target) {
    platform::Transform& self = transform();
    const platform::Vector3 at = self.Position();
    const platform::Vector3 aim = target.GetCenter().transform.Position();
    const platform::Vector3 to = aim - at;
    const float step = speed * platform::Time::deltaTime();
    const float distance2 = to.SqrMagnitude();
    bool contact = distance2 <= step * step;
    // The target's own collider, looked at only once the bullet is near enough to touch it.
    if (!contact && distance2 <= (step + kColliderReach) * (step + kColliderReach))
        if (auto* collider = target.gameObject().GetComponent<platform::Collider>();
            collider && collider->IsActiveAndEnabled() && platform::LayerMask::Contains(hitLayer, target.gameObject().Layer()))
            contact = collider->OverlapsSphere(at, step);
    if (contact) {
        self.SetPosition(aim);
        OnHit(&target);
        Deactive();
        HideLater(kHideAfterHit);
        return;
    }
    const float distance = std::sqrt(distance2);
    self.SetPosition(at + to * (std::min(step, distance) / distance));
    // As self.SetRotation(LookRotation(to)), the holder's rotation read once while it stays put.
    const platform::Quaternion look = platform::math::LookRotation(to);
    platform::Transform* parent = self.Parent();
    self.SetLocalRotation(parent ? parentTurn_.Rotation(*parent).Inverse() * look : look);
}

void Bullet::Update() {
    MobController* target = Target.Get();
    if (!target) {
        Deactive();
        gameObject().SetActive(false);
        return;
    }
    if (bulletType == BulletType::Missle) {
        UpdateMissile(*target);
        if (!Enabled()) return;
    } else if (BeamFx* beam = beamIns.Get()) {
        beam->UpdateBeam();
    }
    if (BaseBulletEffect* effect = effect_.Get()) effect->UpdateEffect();
}

}  // namespace gatehold
