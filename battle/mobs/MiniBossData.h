#pragma once
// A mini-boss of a wave: a hero-shaped mob of a mini-boss row, with the row's health (grown by
// the wave driver each time the rows start over) and its hero's own speed.
#include "battle/GameConfigRows.h"
#include "battle/mobs/HeroMobData.h"

namespace gatehold {

class MiniBossData : public HeroMobData {
public:
    int64_t heal = 0;
    MiniBossConfig Config;

    explicit MiniBossData(const MiniBossConfig& row);

    std::unique_ptr<MobData> Clone() const override;
    // The hero's "Speed", whatever the wave.
    float GetSpeed() const override;
    int64_t GetHeal() const override { return heal; }
};

}  // namespace gatehold
