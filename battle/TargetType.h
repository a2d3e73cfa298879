#pragma once
// Which mob a hero aims at; a hero definition's authored enumeration "TargetType" names the
// member.
#include <array>
#include <cstdint>
#include <utility>

#include "platform/JsonTypes.h"

namespace gatehold {

enum class TargetType : int32_t { Front = 0, Random = 1, Strongest = 2, None = 3, Trap = 4 };

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::TargetType> {
    static constexpr bool kNamed = true;
    // The authored enumeration's name, which ItemDetail::Type looks the value up by.
    static constexpr const char* kTypeName = "TargetType";
    static constexpr std::array<std::pair<gatehold::TargetType, const char*>, 5> kValues{
        {{gatehold::TargetType::Front, "Front"},
         {gatehold::TargetType::Random, "Random"},
         {gatehold::TargetType::Strongest, "Strongest"},
         {gatehold::TargetType::None, "None"},
         {gatehold::TargetType::Trap, "Trap"}}};
};
}  // namespace gatehold::platform
