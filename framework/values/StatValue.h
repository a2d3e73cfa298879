#pragma once
// The number type of every stat: an integer or a float in one 32-bit slot, remembering which.
// Arithmetic keeps the left operand's type and saturates instead of wrapping, because stats are
// added to without bound (experience, kill counts) and a wrapped total would turn negative.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/JsonTypes.h"

namespace gatehold {

enum class StatValueType : int32_t { Int = 0, Float = 1 };

// Mixing the two readings of a stat is a programming fault in the caller, not bad data, so it
// is an error rather than a silent conversion; callers that may meet either use AsInt/AsFloat.
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StatValue {
public:
    constexpr StatValue() = default;
    StatValue(int32_t value);
    StatValue(float value);

    // The value in its own type; the other type throws InvalidCastError.
    int32_t ToInt() const;
    float ToFloat() const;
    explicit operator int32_t() const { return ToInt(); }
    explicit operator float() const { return ToFloat(); }

    StatValueType type() const { return m_Type; }
    // Never throw: a float goes toward zero, saturating at the int32 range, NaN giving 0.
    int32_t AsInt() const;
    float AsFloat() const;

    // The result has `a`'s type; `b` must have it too (InvalidCastError otherwise).
    friend StatValue operator+(const StatValue& a, const StatValue& b);
    friend StatValue operator-(const StatValue& a, const StatValue& b);

    // Types must match; floats compare as IEEE floats (NaN equals nothing, 0 equals -0), so
    // this is not an equivalence and StatValue is no key for hashed containers.
    friend bool operator==(const StatValue& a, const StatValue& b);

    // The raw slot, as the saved form holds it.
    int32_t GetHashCode() const { return m_IntValue; }
    // Int: decimal. Float: the shortest text that reads back as the same float; NaN, Infinity
    // and -Infinity as words, the way the save files spell them.
    std::string ToString() const;

    template <class V>
    void Visit(V& v) {
        v("m_Type", m_Type);
        v("m_IntValue", m_IntValue);
    }

private:
    bool IsFloat() const { return m_Type == StatValueType::Float; }
    float Bits() const;

    // A save file may hold a number other than 0 or 1 here; everything but Float is read as Int.
    StatValueType m_Type = StatValueType::Int;
    int32_t m_IntValue = 0;
};

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::StatValueType> {
    static constexpr bool kNamed = true;
    static constexpr std::array<std::pair<gatehold::StatValueType, const char*>, 2> kValues{
        {{gatehold::StatValueType::Int, "Int"}, {gatehold::StatValueType::Float, "Float"}}};
};
}  // namespace gatehold::platform
