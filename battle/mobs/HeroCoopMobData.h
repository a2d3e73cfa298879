#pragma once
// A Coop wave mob: a hero-shaped mob whose health is not the wave formula's but the figure the
// Coop mode writes before every spawn, which grows with every mob of the match.
#include <cstdint>

#include "battle/mobs/HeroMobData.h"

namespace gatehold {

class HeroCoopMobData : public HeroMobData {
public:
    int64_t heal = 100;

    std::unique_ptr<MobData> Clone() const override;
    int64_t GetHeal() const override { return heal; }
};

}  // namespace gatehold
