#pragma once
// The numbers of a boss fight's boss: its row's health, grown by round, plus the health the
// board added by clearing its mobs into it; its row's speed and gold; and 2 hearts at the gate.
#include "battle/BossConfig.h"
#include "battle/mobs/MobData.h"

namespace gatehold {

class BossData : public MobData {
public:
    static constexpr int32_t kGateDamage = 2;

    gatehold::BossConfig bossConfig;

    explicit BossData(const gatehold::BossConfig& config);
    BossData(const BossData&) = default;
    BossData& operator=(const BossData&) = default;

    std::unique_ptr<MobData> Clone() const override;
    float GetSpeed() const override { return bossConfig.speed; }
    // additionHeal + baseHeal + round(multiply × baseHeal × (wave − 1)), the product in 32-bit
    // floats, the sum in 64 bits (saturating).
    int64_t GetHeal() const override;
};

}  // namespace gatehold
