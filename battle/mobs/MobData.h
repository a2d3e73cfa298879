#pragma once
// The numbers of one kind of mob: health, walking speed, the gold a kill pays and the hearts it
// costs at the gate. A mob keeps its own clone; the object it was set up from belongs to its
// maker (a wave group's data is shared by every mob of the group).
#include <cstdint>
#include <memory>

namespace gatehold {

class MobData {
public:
    // The wave, or for a boss the boss round, the mob belongs to.
    int32_t wave = 0;
    int32_t gold = 0;
    // Hearts the board loses when the mob reaches its gate.
    int32_t damage = 1;
    // Health on top of the kind's own (bosses).
    int64_t additionHeal = 0;
    // The mob walks the local player's board (the health bar's colour).
    bool isMc = true;
    bool isBoss = false;

    virtual ~MobData() = default;
    virtual std::unique_ptr<MobData> Clone() const = 0;
    // World units a second along the path.
    virtual float GetSpeed() const = 0;
    virtual int64_t GetHeal() const = 0;
    virtual int32_t GetArmor() const { return 0; }

protected:
    MobData() = default;
    MobData(const MobData&) = default;
    MobData& operator=(const MobData&) = default;
};

}  // namespace gatehold
