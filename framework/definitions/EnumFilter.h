/*
 * Holds one enumeration id, the value to compare and how the condition combines, and gives the
 * match type its JSON names.
 */
#pragma once
// A condition on one enumeration value of a detail (authoring filters of item lists).
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/JsonTypes.h"

namespace gatehold {

enum class MatchType : int32_t { Or = 0, Must = 1 };

struct EnumFilter {
    int32_t enumDefinitionId = 0;
    std::string value;
    // A new filter is a Must condition, although Or is the member numbered 0.
    MatchType matchType = MatchType::Must;

    EnumFilter() = default;
    explicit EnumFilter(int32_t enumId) : enumDefinitionId(enumId) {}

    template <class V>
    void Visit(V& v) {
        v("enumDefinitionId", enumDefinitionId);
        v("value", value);
        v("matchType", matchType);
    }
};

}  // namespace gatehold

namespace gatehold::platform {
// A member added to MatchType needs a pair here, and the array size has to grow with it.
template <>
struct EnumNames<gatehold::MatchType> {
    static constexpr bool kNamed = true;
    static constexpr std::array<std::pair<gatehold::MatchType, const char*>, 2> kValues{
        {{gatehold::MatchType::Or, "Or"}, {gatehold::MatchType::Must, "Must"}}};
};
}  // namespace gatehold::platform
