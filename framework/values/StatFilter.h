#pragma once
// A condition on one stat of a detail (authoring filters of item lists).
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "framework/values/StatDetail.h"
#include "framework/values/StatValue.h"
#include "platform/JsonTypes.h"

namespace gatehold {

enum class CompareType : int32_t { All = 0, LessThan = 1, LessOrEqual = 2, Equal = 3, GreaterOrEqual = 4, Greater = 5 };

class StatFilter {
public:
    std::string name;
    CompareType type = CompareType::All;
    StatValue value = StatValue(0);

    StatFilter() = default;
    explicit StatFilter(std::string statName) : name(std::move(statName)) {}

    // All (and any unknown compare type) passes everything; Equal is StatValue equality (a Float
    // never equals an Int); the relational ones compare as integers and throw InvalidCastError
    // on a Float on either side.
    bool Satify(const StatDetail& stat) const;

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("type", type);
        v("value", value);
    }
};

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::CompareType> {
    static constexpr bool kNamed = true;
    static constexpr std::array<std::pair<gatehold::CompareType, const char*>, 6> kValues{
        {{gatehold::CompareType::All, "All"},
         {gatehold::CompareType::LessThan, "LessThan"},
         {gatehold::CompareType::LessOrEqual, "LessOrEqual"},
         {gatehold::CompareType::Equal, "Equal"},
         {gatehold::CompareType::GreaterOrEqual, "GreaterOrEqual"},
         {gatehold::CompareType::Greater, "Greater"}}};
};
}  // namespace gatehold::platform
