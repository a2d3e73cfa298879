/*
 * Builds a mini-boss from its config row; heal stays 0 until its maker sets it, and
 * MobController::SetData refuses a mob at 0.
 */
#include "battle/mobs/MiniBossData.h"

namespace gatehold {

MiniBossData::MiniBossData(const MiniBossConfig& row) : Config(row) {
    heroData = HeroData(row.heroId, 1);
    heroData.Star = row.star;
}

std::unique_ptr<MobData> MiniBossData::Clone() const {
    auto copy = std::make_unique<MiniBossData>(Config);
    CopyInto(*copy);
    copy->heal = heal;
    return copy;
}

float MiniBossData::GetSpeed() const { return heroData.Detail.Speed(); }

}  // namespace gatehold
