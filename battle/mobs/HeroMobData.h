#pragma once
// A mob modelled on a hero: a PVP board's mobs are copies of the other board's line-up heroes,
// with health growing by blocks of waves and grades.
#include <array>

#include "battle/HeroData.h"
#include "battle/mobs/MobData.h"

namespace gatehold {

class HeroMobData : public MobData {
public:
    HeroData heroData;
    // Speed added by the game mode as the wave list repeats.
    float additionSpeed = 0;
    // Above 0: the model's uniform scale.
    float customTransformScale = 0;

    // The multiplier of each block of `level` steps of wave + star.
    static constexpr std::array<int32_t, 13> scales{1, 1, 2, 4, 6, 8, 10, 15, 20, 40, 80, 160, 320};
    static constexpr int32_t level = 5;
    static constexpr int32_t lastScale = scales.back();

    std::unique_ptr<MobData> Clone() const override;
    // additionSpeed + "Speed" + "Speed Add" × (wave − 1).
    float GetSpeed() const override;
    // The hero's heal at its class and level times the block bracket of wave + star − 1, plus
    // the tuning asset's dealHeal; saturates at the 64-bit bound.
    int64_t GetHeal() const override;

    // The bracket alone: 5 × (s(0) + … + s(n − 1)) + r × s(n) for b = 5n + r.
    static int64_t HealBracket(int64_t b);

protected:
    // The fields a clone copies; the defaults of damage, isMc, isBoss and the scale stay.
    void CopyInto(HeroMobData& copy) const;
};

}  // namespace gatehold
