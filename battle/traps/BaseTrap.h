#pragma once
// A trap on or beside a board's path, acting on the mobs that enter it: thorns and infection pools
// hurt each mob once per opening, a landmine explodes at its first contact, an obstacle holds
// mobs still for a while. A trap belongs to the board it was laid for (listed there until it
// closes, closed when the board stops) and credits its damage to the hero that laid it, as that
// hero was when the trap was made. Pooled.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/board/MobGrid.h"
#include "battle/bullets/PoolLife.h"
#include "battle/bullets/WorldMemo.h"
#include "battle/match/EffectTally.h"
#include "battle/mobs/DamageCredit.h"
#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/engine/Component.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Object.h"

namespace gatehold {

class CharacterController;
class MobController;

class BaseTrap : public platform::Component, private MobSkip {
public:
    int32_t hitLayer = -1;
    float radius = 0.5f;
    // Played by a landmine when it explodes; none when empty.
    std::string sfx;

    template <class V>
    void Visit(V& v) {
        v("hitLayer", hitLayer);
        platform::VisitInRange(v, "radius", radius, 0, 100);
        v("sfx", sfx);
    }

    int32_t Damage = 0;
    platform::Ref<CharacterController> Owner;
    DamageCredit HeroCreator;

    // Shows and opens the trap; it closes after `lifeTime` seconds, or only by its own rule (or its
    // board) when `lifeTime` is 0 or less.
    virtual void OpenTrap(float lifeTime);
    // Hides the trap (back to its pool) and takes it off its board's list.
    virtual void CloseTrap();
    // The mobs found in the trap this frame, in their board's order; for a trap that hurts each
    // mob once, only those it has not hurt in this opening.
    virtual void OnTrapped(const std::vector<MobController*>& mobs) = 0;

    bool IsOpened() const { return opened_; }
    // One more at each opening.
    uint32_t PoolLife() const { return poolLife_; }
    // Whether `mob` (in its present life) was hurt during this opening.
    bool WasHit(const MobController* mob) const;
    // Laid for `board`, credited to `credit`, and listed on the board.
    void Assign(CharacterController* board, const DamageCredit& credit);

protected:
    void OnCreated() override;
    void OnDisable() override;
    void Update() override;
    // The mobs whose collider meets the sphere of `radius` around the trap.
    void FindInSphere(std::vector<MobController*>& out);
    // Whether the trap does nothing but HurtEachOnce with what it finds, so that its question
    // may leave out the mobs hurt already.
    virtual bool HurtsOnce() const { return false; }
    // Each mob of `mobs` not yet hurt in this opening takes Damage, once.
    void HurtEachOnce(const std::vector<MobController*>& mobs, EffectKind kind);
    platform::Executer& Executer() { return executer_; }
    void CancelClose();

private:
    bool opened_ = false;
    uint32_t poolLife_ = 0;
    std::vector<LifeRef<MobController>> hittedMob_;
    // The same mobs by their life serials, so that a trap a crowd walks through tells each mob it
    // finds at once, and by the one number (no look at the mob's life or pool count): open
    // addressing with linear probing over a power-of-two table, 0 for a free slot (no mob has
    // serial 0), never more than half full. Cleared in place: a trap reopened from its pool keeps
    // the table it grew.
    class HitSerials {
    public:
        bool Holds(uint64_t serial) const {
            if (slots_.empty()) return false;
            for (size_t i = Home(serial);; i = (i + 1) & (slots_.size() - 1)) {
                if (slots_[i] == serial) return true;
                if (slots_[i] == 0) return false;
            }
        }
        void Add(uint64_t serial);
        void Clear();

    private:
        size_t Home(uint64_t serial) const { return static_cast<size_t>((serial * 0x9E3779B97F4A7C15ull) >> shift_); }
        std::vector<uint64_t> slots_;
        size_t count_ = 0;
        // 64 less the table's bits: the home slot is the top bits of the serial's product.
        uint32_t shift_ = 64;
    };
    HitSerials hitSerials_;
    // WasHit for a mob.
    bool HurtInLife(const MobController& mob) const;
    // A mob found by the board's grid is active: hurt in this life tells it.
    bool Skip(const MobController& mob) const override;
    void ClearHits();
    platform::Executer executer_;
    platform::DelayHandle close_;
    // A trap lies still: its spot is worked out again only after it (or a parent) moved.
    WorldMemo where_;
};

}  // namespace gatehold
