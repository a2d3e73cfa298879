#pragma once
// The content check of the bosses: every boss row's template is a boss with one skill whose
// animator raises the attack's hit frame, and whose skill has what it spawns and plays; the egg
// boss's eggs hatch into mobs that can live. And the two dialogs of the boss fights: the roulette
// ("RandomBoss") with its strip of boss cards, and "Surrender".
#include "app/ContentCheck.h"

namespace gatehold {

AssetReport CheckBosses();

}  // namespace gatehold
