/*
 * Defines the authored record of a currency: the base definition's fields plus its type, number
 * kind, icon and starting balance. Visit passes them to a visitor under their saved keys, and the
 * two EnumNames tables supply the texts of the enums.
 */
#pragma once
// A currency ("Coin", "Cash", "CardBox"): the currency block keeps one balance per definition.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "framework/definitions/BaseDefinition.h"
#include "framework/util/SpriteRef.h"
#include "platform/JsonTypes.h"

namespace gatehold {

enum class CurrencyType : int32_t { Hard = 0, Soft = 1 };
enum class NumericType : int32_t { Number = 0, BigNumber = 1 };

class CurrencyDefinition : public BaseDefinition {
public:
    CurrencyType type = CurrencyType::Hard;
    NumericType numericType = NumericType::Number;
    SpriteRef icon;
    // Balance of the currency in a new currency block.
    int32_t initialValue = 0;

    CurrencyDefinition() = default;
    explicit CurrencyDefinition(std::string currencyName) : BaseDefinition(std::move(currencyName)) {}

    template <class V>
    void Visit(V& v) {
        BaseDefinition::Visit(v);
        v("type", type);
        v("numericType", numericType);
        // Only the path text is visited, so the saved "icon" is a plain value rather than a nested
        // object.
        v("icon", icon.path);
        // A 32-bit integer, so a starting balance is a whole number of at most 2147483647,
        // although the running balance is a double.
        v("initialValue", initialValue);
    }
};

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::CurrencyType> {
    static constexpr bool kNamed = true;
    // A new enumerator needs its own row and a larger count here.
    static constexpr std::array<std::pair<gatehold::CurrencyType, const char*>, 2> kValues{
        {{gatehold::CurrencyType::Hard, "Hard"}, {gatehold::CurrencyType::Soft, "Soft"}}};
};
template <>
struct EnumNames<gatehold::NumericType> {
    static constexpr bool kNamed = true;
    static constexpr std::array<std::pair<gatehold::NumericType, const char*>, 2> kValues{
        {{gatehold::NumericType::Number, "Number"}, {gatehold::NumericType::BigNumber, "BigNumber"}}};
};
}  // namespace gatehold::platform
