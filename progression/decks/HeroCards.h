#pragma once
// What the collection and deck widgets look up about a hero card: the hero cards of a deck's ids
// and a rarity's frames.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/Rarity.h"
#include "framework/util/SpriteRef.h"

namespace gatehold {

class Hero;

namespace HeroCards {

// The inventory's hero card of each id, in order; none in the place of an id with no card.
std::vector<Hero*> ByIds(const std::vector<int32_t>& heroIds);
// The frames of a rarity's row; none when the tuning asset has no row for it.
SpriteRef Border(Rarity rarity);
SpriteRef OnDeckBorder(Rarity rarity);
// The hero's class as a label's "class" parameter; empty for no hero.
std::string ClassText(const Hero* hero);

}  // namespace HeroCards

}  // namespace gatehold
