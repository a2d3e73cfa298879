/*
 * Ties the number of each reward kind to a text name through an EnumNames specialisation.
 */
#pragma once
// What one reward row or one granted result is.
#include <array>
#include <cstdint>
#include <utility>

#include "platform/JsonTypes.h"

namespace gatehold {

enum class RewardType : int32_t { None = 0, Currency = 1, Item = 2, Chest = 3, Stat = 4 };

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::RewardType> {
    static constexpr bool kNamed = true;
    // The array size is written out: a sixth enumerator needs its own pair here and a size of 6.
    static constexpr std::array<std::pair<gatehold::RewardType, const char*>, 5> kValues{
        {{gatehold::RewardType::None, "None"},
         {gatehold::RewardType::Currency, "Currency"},
         {gatehold::RewardType::Item, "Item"},
         {gatehold::RewardType::Chest, "Chest"},
         {gatehold::RewardType::Stat, "Stat"}}};
};
}  // namespace gatehold::platform
