#pragma once
// Whether an amount change is one change on its own or part of a bundle applied together (a
// chest, a reward pack); listeners use it to show one animation per bundle.
#include <array>
#include <cstdint>
#include <utility>

#include "platform/JsonTypes.h"

namespace gatehold {

enum class UnitApplyType : int32_t { Single = 0, Bundle = 1 };

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::UnitApplyType> {
    static constexpr bool kNamed = true;
    static constexpr std::array<std::pair<gatehold::UnitApplyType, const char*>, 2> kValues{
        {{gatehold::UnitApplyType::Single, "Single"}, {gatehold::UnitApplyType::Bundle, "Bundle"}}};
};
}  // namespace gatehold::platform
