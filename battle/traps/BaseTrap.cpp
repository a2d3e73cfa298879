#include "battle/traps/BaseTrap.h"

#include <algorithm>
#include <bit>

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
    hitSerials_.Clear();
}

void BaseTrap::HitSerials::Add(uint64_t serial) {
    if (Holds(serial)) return;
    if (2 * (count_ + 1) > slots_.size()) {
        std::vector<uint64_t> old(std::max<size_t>(16, 2 * slots_.size()), 0);
        old.swap(slots_);
        shift_ = 64 - static_cast<uint32_t>(std::countr_zero(slots_.size()));
        count_ = 0;
        for (uint64_t s : old)
            if (s) Add(s);
    }
    size_t i = Home(serial);
    while (slots_[i] != 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = serial;
    ++count_;
}

void BaseTrap::HitSerials::Clear() {
    if (count_ == 0) return;
    std::fill(slots_.begin(), slots_.end(), 0);
    count_ = 0;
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
    return HurtInLife(*mob);
}

inline bool BaseTrap::HurtInLife(const MobController& mob) const {
    // A mob answers only in the life it was hurt in, while active.
    return hitSerials_.Holds(mob.LifeSerial()) && mob.gameObject().ActiveInHierarchy();
}

bool BaseTrap::Skip(const MobController& mob) const { return hitSerials_.Holds(mob.LifeSerial()); }

void BaseTrap::HurtEachOnce(const std::vector<MobController*>& mobs, EffectKind kind) {
    for (MobController* mob : mobs) {
        // Most of a crowd was hurt in an earlier frame: told by the serial and the object's
        // activity alone, before the health is looked at.
        if (!mob || HurtInLife(*mob) || mob->Heal == 0) continue;
        hittedMob_.emplace_back(mob);
        hitSerials_.Add(mob->LifeSerial());
        const int64_t dealt = DealDamage(*mob, HeroCreator, Damage);
        EffectLog::Fired(HeroCreator.Board(), kind, HeroCreator.heroId, mob, dealt);
    }
}

void BaseTrap::FindInSphere(std::vector<MobController*>& out) {
    const platform::Vector3 at = where_.Position(transform());
    if (CharacterController* board = Owner.Get()) {
        board->Grid().OverlapSphere(at, radius, hitLayer, out, HurtsOnce() ? this : nullptr);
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
