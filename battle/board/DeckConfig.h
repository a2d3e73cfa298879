#pragma once
// The owned hero cards a board is set up with, in deck order.
#include <vector>

namespace gatehold {

class Hero;

struct DeckConfig {
    std::vector<const Hero*> heros;
};

}  // namespace gatehold
