#pragma once
// The content check of the hero cards: every rarity's class-upgrade steps rise one class after
// another from class 2, each takes at least one fragment and neither costs a negative price nor
// lowers the critical damage; every rank's card chest is a chest (or -1, none) and costs at least
// one card point; and the two card dialogs ("Hero", "UpgradeHeroInfo") load as themselves.
#include "app/ContentCheck.h"

namespace gatehold {

AssetReport CheckCards();

}  // namespace gatehold
