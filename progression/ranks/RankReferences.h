#pragma once
// The content check of an id a rank row names in another asset (its daily offer, its value pack).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "progression/RankConfig.h"

namespace gatehold {

// One line per rank row whose `field` is neither -1 nor an id `exists` knows:
// "<row>.<member>: no <what> has the id N". Nothing without the game configuration.
std::vector<std::string> CheckRankReferences(int32_t RankConfig::*field, const std::string& member,
                                             const std::function<bool(int32_t)>& exists, const std::string& what);

}  // namespace gatehold
