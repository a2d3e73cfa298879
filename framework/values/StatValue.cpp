/*
 * Keeps an integer or a float in one int32 slot and reads it back according to the type tag.
 * Strict reads throw on the wrong type, while AsInt and AsFloat convert. Arithmetic runs in a
 * wider type and is then clamped back into the left operand's type.
 */
#include "framework/values/StatValue.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <limits>

namespace gatehold {
namespace {

// The finite float limits written as doubles. Results are clamped to them before narrowing,
// because converting a double beyond float's range is undefined.
constexpr double kLowestFloat = -3.4028234663852886e38;
constexpr double kHighestFloat = 3.4028234663852886e38;

const char* TypeName(StatValueType type) {
    return type == StatValueType::Float ? "Float" : "Int";
}

[[noreturn]] void ThrowCast(const char* target, StatValueType actual) {
    throw InvalidCastError(std::string("Cannot cast this StatValue instance into ") + target +
                           ", because it contains a " + TypeName(actual) + " value.");
}

StatValue FloatResult(double exact) {
    // NaN fails both comparisons and passes through as NaN.
    if (exact < kLowestFloat) return StatValue(static_cast<float>(kLowestFloat));
    // Infinity is clamped too: Infinity plus 1 gives the largest finite float.
    if (exact > kHighestFloat) return StatValue(static_cast<float>(kHighestFloat));
    return StatValue(static_cast<float>(exact));
}

// Two int32 operands cannot overflow int64, so the sum arrives exact: 2147483647 + 1 comes in as
// 2147483648 and leaves as 2147483647.
StatValue IntResult(int64_t exact) {
    if (exact < std::numeric_limits<int32_t>::min()) return StatValue(std::numeric_limits<int32_t>::min());
    if (exact > std::numeric_limits<int32_t>::max()) return StatValue(std::numeric_limits<int32_t>::max());
    return StatValue(static_cast<int32_t>(exact));
}

}  // namespace

StatValue::StatValue(int32_t value) : m_Type(StatValueType::Int), m_IntValue(value) {}

// Stores the float's bit pattern, not its converted number: 1.0f puts 1065353216 in the slot.
StatValue::StatValue(float value) : m_Type(StatValueType::Float), m_IntValue(std::bit_cast<int32_t>(value)) {}

float StatValue::Bits() const { return std::bit_cast<float>(m_IntValue); }

int32_t StatValue::ToInt() const {
    if (IsFloat()) ThrowCast("an integer", m_Type);
    return m_IntValue;
}

float StatValue::ToFloat() const {
    if (!IsFloat()) ThrowCast("a float", m_Type);
    return Bits();
}

int32_t StatValue::AsInt() const {
    if (!IsFloat()) return m_IntValue;
    const float f = Bits();
    if (std::isnan(f)) return 0;
    // 2^31 is exact as a float, unlike INT32_MAX; converting out-of-range floats is undefined.
    constexpr float kTwoTo31 = 2147483648.0f;
    if (f >= kTwoTo31) return std::numeric_limits<int32_t>::max();
    // Strictly less, because -2^31 itself fits in an int32 and the cast below handles it.
    if (f < -kTwoTo31) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}

// Integers beyond 2^24 may be rounded: 16777217 becomes 16777216.
float StatValue::AsFloat() const { return IsFloat() ? Bits() : static_cast<float>(m_IntValue); }

StatValue operator+(const StatValue& a, const StatValue& b) {
    if (a.IsFloat()) return FloatResult(static_cast<double>(a.Bits()) + static_cast<double>(b.ToFloat()));
    return IntResult(static_cast<int64_t>(a.m_IntValue) + static_cast<int64_t>(b.ToInt()));
}

StatValue operator-(const StatValue& a, const StatValue& b) {
    if (a.IsFloat()) return FloatResult(static_cast<double>(a.Bits()) - static_cast<double>(b.ToFloat()));
    return IntResult(static_cast<int64_t>(a.m_IntValue) - static_cast<int64_t>(b.ToInt()));
}

bool operator==(const StatValue& a, const StatValue& b) {
    // Compares how the tags are read, not the tags themselves, so an unknown tag and Int can still
    // be equal.
    if (a.IsFloat() != b.IsFloat()) return false;
    return a.IsFloat() ? a.Bits() == b.Bits() : a.m_IntValue == b.m_IntValue;
}

std::string StatValue::ToString() const {
    if (!IsFloat()) return std::to_string(m_IntValue);
    const float f = Bits();
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{}", f);
}

}  // namespace gatehold
