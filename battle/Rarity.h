#pragma once
// The rarity of a hero card; authored by name ("Common" ... "Legend") in settings and read from
// an item's enumeration value named "Rarity".
#include <array>
#include <cstdint>
#include <utility>

#include "platform/JsonTypes.h"

namespace gatehold {

enum class Rarity : int32_t { Common = 0, Rare = 1, Unique = 2, Legend = 3 };

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::Rarity> {
    static constexpr bool kNamed = true;
    static constexpr const char* kTypeName = "Rarity";
    static constexpr std::array<std::pair<gatehold::Rarity, const char*>, 4> kValues{
        {{gatehold::Rarity::Common, "Common"},
         {gatehold::Rarity::Rare, "Rare"},
         {gatehold::Rarity::Unique, "Unique"},
         {gatehold::Rarity::Legend, "Legend"}}};
};
}  // namespace gatehold::platform
