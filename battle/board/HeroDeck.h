#pragma once
// A board's price record of one hero type of its deck.
#include <cstdint>

namespace gatehold {

struct HeroDeck {
    int32_t buyCost = 0;
    // Purchases of the type so far.
    int32_t buyTime = 0;
    int32_t detailId = 0;
};

}  // namespace gatehold
