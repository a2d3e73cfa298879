/*
 * Gives each trap its effect on the mobs that reach it. Thorns and infection pools pass what they
 * are given to HurtEachOnce, and a landmine spends itself on its first non-empty list. The
 * obstacle ignores that path: it searches with its own box in LateUpdate, holds mobs with OnTrap
 * and releases them with OffTrap when it is disabled. Every OnTrap is matched by one entry in
 * Colliders, which is what keeps the release balanced.
 */
#include "battle/traps/Traps.h"

#include <algorithm>

#include "battle/board/CharacterController.h"
#include "battle/board/MobGrid.h"
#include "battle/match/EffectTally.h"
#include "battle/match/MatchTrace.h"
#include "battle/mobs/MobController.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "presentation/audio/SfxPlayer.h"
#include "presentation/effects/VFXPlayback.h"

namespace gatehold {


void ThornTrap::OnTrapped(const std::vector<MobController*>& mobs) {
    HurtEachOnce(mobs, EffectKind::ThornTrap);
}

void InfectTrap::OnTrapped(const std::vector<MobController*>& mobs) {
    HurtEachOnce(mobs, EffectKind::InfectTrap);
}

void LandmineTrap::OnTrapped(const std::vector<MobController*>& mobs) {
    // An empty list must leave the mine open, since everything below spends it.
    if (mobs.empty()) return;
    if (VFXPlayback* fx = explosion_.Take<VFXPlayback>(explosionTemplate)) {
        fx->transform().SetPosition(transform().Position());
        fx->Play();
    }
    // Summed in 64 bits because a special mine adds up many mobs: three hits of 1,000,000,000
    // already pass the 32-bit limit.
    int64_t dealt = 0;
    const size_t hurt = IsSpecialMine ? mobs.size() : 1;
    MobController* first = mobs.front();
    for (size_t i = 0; i < hurt; ++i)
        if (mobs[i]) dealt += DealDamage(*mobs[i], HeroCreator, Damage);
    if (!sfx.empty()) SfxPlayer::PlaySound(sfx);
    // One entry covers the whole explosion. With tracing on, a special mine dealing 20 to each of
    // three mobs writes "special, 3 hurt, damage 60"; otherwise no text is built.
    EffectLog::Fired(HeroCreator.Board(), EffectKind::LandmineTrap, HeroCreator.heroId, first, dealt,
                     MatchTrace::On() ? std::string(IsSpecialMine ? "special, " : "") + std::to_string(hurt) + " hurt, damage " +
                                            std::to_string(dealt)
                                      : std::string());
    CloseTrap();
}

void Obstacle::OnCreated() {
    BaseTrap::OnCreated();
    collider_ = platform::Ref<platform::BoxCollider>(gameObject().GetComponent<platform::BoxCollider>());
}

void Obstacle::OnEnable() {
    Colliders.clear();
    closing_ = false;
    // OverlapBox takes half sizes, so a box of (2, 1, 4) gives (1, 0.5, 2).
    if (platform::BoxCollider* box = collider_.Get()) halfExtend = box->size * 0.5f;
}

void Obstacle::OnDisable() {
    BaseTrap::OnDisable();
    std::vector<LifeRef<MobController>> held;
    // Emptied before the calls, so the obstacle already holds nobody while OffTrap runs.
    held.swap(Colliders);
    // Only a mob still in the life it was caught in: a mob the pool has made anew is not ours.
    for (auto& m : held)
        if (MobController* mob = m.Get()) mob->OffTrap();
    closing_ = false;
}

void Obstacle::LateUpdate() {
    if (!IsOpened()) return;
    const platform::Quaternion rotation = rotation_.Rotation(transform());
    // The box's centre is local and must turn with the trap: a centre of (1, 0, 0) turned 180
    // degrees about y becomes (-1, 0, 0).
    const platform::Vector3 offset = collider_ ? rotation * collider_->center : platform::Vector3{};
    const platform::Vector3 at = where_.Position(transform()) + offset;
    // Shared by all obstacles on this thread to reuse its memory, so its contents mean nothing
    // after this call.
    thread_local std::vector<MobController*> found;
    if (CharacterController* board = Owner.Get()) {
        board->Grid().OverlapBox(at, halfExtend, rotation, hitLayer, found);
    } else {
        found.clear();
        for (platform::Collider* c : platform::Physics::OverlapBox(at, halfExtend, rotation, hitLayer))
            if (auto* mob = c->gameObject().GetComponent<MobController>()) found.push_back(mob);
    }
    for (MobController* mob : found) {
        if (!mob || mob->Heal == 0) continue;
        // The address first: only a reference to this very object has its life looked at.
        const bool held = std::any_of(Colliders.begin(), Colliders.end(),
                                      [mob](const LifeRef<MobController>& m) { return m.Raw() == mob && m.Get() == mob; });
        // A second OnTrap for the same mob would have no OffTrap to match it. Entries are not
        // removed when a mob is outside the box; they last until OnDisable.
        if (held) continue;
        mob->OnTrap();
        Colliders.emplace_back(mob);
        EffectLog::Fired(HeroCreator.Board(), EffectKind::Obstacle, HeroCreator.heroId, mob, 0,
                         MatchTrace::On() ? "held for " + MatchTrace::Seconds(Duration) + " s" : std::string());
    }
    // One timer per opening, started by the first catch: with Duration 3, mobs caught at seconds
    // 10 and 12 are both released at 13. The life check keeps a timer from an earlier opening from
    // closing a later one.
    if (!Colliders.empty() && !closing_) {
        closing_ = true;
        Executer().Delay(Duration, [this, life = PoolLife()] {
            if (life == PoolLife()) CloseTrap();
        });
    }
}

}  // namespace gatehold
