#pragma once
// A board's line-up: its deck's in-match hero entries in deck order. The entries are the deck's
// own objects (owned by the board), so each carries its type's level and best grade; the other
// board's PVP mobs are made from them.
#include <vector>

namespace gatehold {

class HeroData;

struct LineUpFormation {
    std::vector<HeroData*> heros;
};

}  // namespace gatehold
