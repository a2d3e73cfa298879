#include "battle/traps/BaseTrap.h"

#include <algorithm>

#include "battle/board/CharacterController.h"
#include "battle/mobs/MobController.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"

namespace gatehold {

void BaseTrap::OnCreated() { executer_.Bind(&gameObject()); }

void BaseTrap::OpenTrap(float lifeTime) {
    ++poolLife_;
    gameObject().SetActive(true);
    SetEnabled(true);
    opened_ = true;
    ClearHits();
    CancelClose();
    if (lifeTime > 0) close_ = executer_.Delay(lifeTime, [this, life = poolLife_] {
        if (life == poolLife_) CloseTrap();
    });
}

void BaseTrap::CancelClose() {
    executer_.Cancel(close_);
    close_ = {};
}

void BaseTrap::CloseTrap() {
    opened_ = false;
    if (CharacterController* board = Owner.Get()) board->RemoveTrap(this);
    gameObject().SetActive(false);
}

void BaseTrap::OnDisable() {
    CancelClose();
    opened_ = false;
    // Back in the pool: the board it served lets go of it, so that board's end can never close
    // the trap in its next life.
    if (CharacterController* board = Owner.Get()) board->RemoveTrap(this);
    Owner.Reset();
    HeroCreator = {};
    ClearHits();
}

void BaseTrap::ClearHits() {
    hittedMob_.clear();
    hitKeys_.clear();
}

void BaseTrap::Assign(CharacterController* board, const DamageCredit& credit) {
    HeroCreator = credit;
    Owner = platform::Ref<CharacterController>(board);
    if (board) board->AddTrap(this);
}

bool BaseTrap::WasHit(const MobController* mob) const {
    // None matches every reference that has let go of its mob.
    if (!mob)
        return std::any_of(hittedMob_.begin(), hittedMob_.end(), [](const LifeRef<MobController>& m) { return !m.Get(); });
    // A reference answers only for its mob in the life it was taken in, while active.
    if (!mob->gameObject().ActiveInHierarchy()) return false;
    return hitKeys_.count(HitKey{mob->Life().get(), mob->PoolLife()}) > 0;
}

void BaseTrap::HurtEachOnce(const std::vector<MobController*>& mobs, EffectKind kind) {
    for (MobController* mob : mobs) {
        if (!mob || mob->Heal == 0 || WasHit(mob)) continue;
        hittedMob_.emplace_back(mob);
        hitKeys_.insert(HitKey{mob->Life().get(), mob->PoolLife()});
        const int64_t dealt = DealDamage(*mob, HeroCreator, Damage);
        EffectLog::Fired(HeroCreator.Board(), kind, HeroCreator.heroId, mob, dealt);
    }
}

void BaseTrap::FindInSphere(std::vector<MobController*>& out) {
    const platform::Vector3 at = transform().Position();
    if (CharacterController* board = Owner.Get()) {
        board->Grid().OverlapSphere(at, radius, hitLayer, out);
        return;
    }
    // A trap of no board (a test's own) asks the physics.
    out.clear();
    for (platform::Collider* c : platform::Physics::OverlapSphere(at, radius, hitLayer))
        if (auto* mob = c->gameObject().GetComponent<MobController>()) out.push_back(mob);
}

void BaseTrap::Update() {
    if (!opened_) return;
    // A list of its own: what a trap does to a mob may bring another trap's query.
    MobBuffer found;
    FindInSphere(found.List());
    if (found.List().empty()) return;
    OnTrapped(found.List());
}

}  // namespace gatehold
