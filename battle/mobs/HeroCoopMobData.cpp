/*
 * Copies a Coop mob together with its own health figure.
 */
#include "battle/mobs/HeroCoopMobData.h"

namespace gatehold {

std::unique_ptr<MobData> HeroCoopMobData::Clone() const {
    auto copy = std::make_unique<HeroCoopMobData>();
    CopyInto(*copy);
    // CopyInto fills only the base's fields; without this the copy would keep the default 100.
    copy->heal = heal;
    return copy;
}

}  // namespace gatehold
