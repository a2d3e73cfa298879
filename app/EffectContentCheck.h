#pragma once
// The content check of every hero's bullet effect and ability: the templates are what a match
// runs, and the hero row's "BulletEffect" and "Ability" columns describe them, so the two must
// agree; every value the templates carry (effect and trap templates, chain percentages, radii,
// phase durations, the mine cap) must let the hero do what its row says.
#include "app/ContentCheck.h"

namespace gatehold {

AssetReport CheckHeroEffects();

}  // namespace gatehold
