/*
 * Checks a number that is either an Int or a Float and keeps both in one 32-bit slot. Tables of
 * inputs and expected results cover arithmetic, comparison, conversion, text and the saved form.
 * GetHashCode gives the raw slot, which the tests use to compare values bit by bit. ToInt, ToFloat
 * and mixed arithmetic insist on the held type and throw, whereas AsInt and AsFloat convert.
 */
#include "framework/values/StatValue.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "framework/data/SaveSerializer.h"
#include "platform/SaveJson.h"

namespace gatehold {
namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr float kFloatMax = std::numeric_limits<float>::max();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Puts the type first, since an Int and a Float may print the same digits and a failure would not
// say which one it was.
std::string Describe(const StatValue& v) {
    return (v.type() == StatValueType::Float ? "Float " : "Int ") + v.ToString();
}

// Type and raw slot, so that -0 is told from 0 and NaN from NaN.
void ExpectSame(const StatValue& expected, const StatValue& actual, const std::string& label) {
    EXPECT_EQ(expected.type(), actual.type()) << label;
    EXPECT_EQ(expected.GetHashCode(), actual.GetHashCode()) << label << ": got " << Describe(actual);
}

TEST(StatValueTest, ConstructionKeepsTypeAndSlot) {
    struct Case {
        StatValue value;
        StatValueType type;
        int32_t slot;
    };
    // A Float's slot is its IEEE bit pattern read as an int32_t. For -0.0f that is the sign bit
    // alone, 0x80000000, the same as the smallest integer; 0.0f shares the slot 0 with Int 0, so
    // the type has to be checked as well.
    const std::vector<Case> cases{
        {StatValue(), StatValueType::Int, 0},
        {StatValue(-7), StatValueType::Int, -7},
        {StatValue(kIntMin), StatValueType::Int, kIntMin},
        {StatValue(1.5f), StatValueType::Float, std::bit_cast<int32_t>(1.5f)},
        {StatValue(-1.5f), StatValueType::Float, std::bit_cast<int32_t>(-1.5f)},
        {StatValue(0.0f), StatValueType::Float, 0},
        {StatValue(-0.0f), StatValueType::Float, kIntMin},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.type, c.value.type()) << Describe(c.value);
        EXPECT_EQ(c.slot, c.value.GetHashCode()) << Describe(c.value);
    }
    EXPECT_LT(StatValue(-1.5f).GetHashCode(), 0);
}

TEST(StatValueTest, ArithmeticSaturatesInTheLeftType) {
    struct Case {
        StatValue a;
        char op;
        StatValue b;
        StatValue expected;
    };
    // Results past the type's range stop at its limit. 0 - kIntMin would be 2147483648, one above
    // kIntMax, so it gives kIntMax, while kIntMax + kIntMin fits and gives -1. From 16777216
    // (2^24) upward neighbouring floats are 2 apart, so adding 1.0f is lost in rounding.
    const std::vector<Case> cases{
        {StatValue(kIntMax), '+', StatValue(1), StatValue(kIntMax)},
        {StatValue(kIntMin), '-', StatValue(1), StatValue(kIntMin)},
        {StatValue(kIntMin), '+', StatValue(kIntMin), StatValue(kIntMin)},
        {StatValue(kIntMax), '-', StatValue(kIntMin), StatValue(kIntMax)},
        {StatValue(0), '-', StatValue(kIntMin), StatValue(kIntMax)},
        {StatValue(kIntMax), '+', StatValue(kIntMin), StatValue(-1)},
        {StatValue(2), '-', StatValue(5), StatValue(-3)},
        {StatValue(3e38f), '+', StatValue(3e38f), StatValue(kFloatMax)},
        {StatValue(-3e38f), '-', StatValue(3e38f), StatValue(-kFloatMax)},
        {StatValue(kFloatMax), '+', StatValue(kFloatMax), StatValue(kFloatMax)},
        // The clamp applies to every result above the range, infinities included.
        {StatValue(kInf), '+', StatValue(0.0f), StatValue(kFloatMax)},
        {StatValue(-kInf), '-', StatValue(1.0f), StatValue(-kFloatMax)},
        {StatValue(1.5f), '+', StatValue(2.25f), StatValue(3.75f)},
        {StatValue(1.5f), '-', StatValue(2.25f), StatValue(-0.75f)},
        {StatValue(16777216.0f), '+', StatValue(1.0f), StatValue(16777216.0f)},
    };
    for (const auto& c : cases) {
        const StatValue result = c.op == '+' ? c.a + c.b : c.a - c.b;
        ExpectSame(c.expected, result, Describe(c.a) + " " + c.op + " " + Describe(c.b));
    }
}

TEST(StatValueTest, NotANumberPassesThroughFloatArithmetic) {
    // NaN is neither above nor below a limit, so the clamp must let it through; infinity minus
    // infinity makes one from operands that are not NaN.
    for (const StatValue& result : {StatValue(kNaN) + StatValue(1.0f), StatValue(1.0f) - StatValue(kNaN),
                                    StatValue(kInf) - StatValue(kInf)}) {
        EXPECT_EQ(StatValueType::Float, result.type());
        EXPECT_TRUE(std::isnan(result.AsFloat())) << result.ToString();
    }
}

std::string CastMessage(const std::function<void()>& act) {
    try {
        act();
    } catch (const InvalidCastError& e) {
        return e.what();
    }
    // Reached when nothing was thrown; the text matches no expected message, so the case fails.
    return "no InvalidCastError";
}

TEST(StatValueTest, MixingTypesIsAnInvalidCast) {
    // The message names the type asked for and then the type held. In arithmetic the left operand
    // sets the type, so Int 5 + Float 1 fails on turning the Float into an integer.
    const std::string intoInt = "Cannot cast this StatValue instance into an integer, because it contains a Float value.";
    const std::string intoFloat = "Cannot cast this StatValue instance into a float, because it contains a Int value.";
    struct Case {
        const char* label;
        std::function<void()> act;
        // A reference to one of the two strings above, which must therefore be declared before the
        // table and outlive it.
        const std::string& message;
    };
    const std::vector<Case> cases{
        {"Int 5 + Float 1", [] { (void)(StatValue(5) + StatValue(1.0f)); }, intoInt},
        {"Int 5 - Float 1", [] { (void)(StatValue(5) - StatValue(1.0f)); }, intoInt},
        {"Float 1.5 - Int 1", [] { (void)(StatValue(1.5f) - StatValue(1)); }, intoFloat},
        {"Float 1.5 + Int 1", [] { (void)(StatValue(1.5f) + StatValue(1)); }, intoFloat},
        {"ToInt of Float", [] { (void)StatValue(2.0f).ToInt(); }, intoInt},
        {"ToFloat of Int", [] { (void)StatValue(2).ToFloat(); }, intoFloat},
        {"int32_t of Float", [] { (void)static_cast<int32_t>(StatValue(2.0f)); }, intoInt},
        {"float of Int", [] { (void)static_cast<float>(StatValue(2)); }, intoFloat},
    };
    for (const auto& c : cases) EXPECT_EQ(c.message, CastMessage(c.act)) << c.label;
}

TEST(StatValueTest, EqualityNeedsTheSameTypeAndComparesFloatsAsIeee) {
    struct Case {
        StatValue a;
        StatValue b;
        bool equal;
    };
    // 1069547520 is 0x3FC00000, the bits of 1.5f, so that pair differs by type alone. Equality is
    // not a slot comparison: 0.0f and -0.0f have different slots yet are equal, and NaN has the
    // same slot on both sides yet is not.
    const std::vector<Case> cases{
        {StatValue(0.0f), StatValue(0), false},
        {StatValue(0), StatValue(0.0f), false},
        // Same slot, different type.
        {StatValue(1069547520), StatValue(1.5f), false},
        {StatValue(3), StatValue(3), true},
        {StatValue(3), StatValue(4), false},
        {StatValue(1.5f), StatValue(1.5f), true},
        {StatValue(0.0f), StatValue(-0.0f), true},
        {StatValue(kNaN), StatValue(kNaN), false},
        {StatValue(), StatValue(0), true},
    };
    for (const auto& c : cases) {
        const std::string label = Describe(c.a) + " vs " + Describe(c.b);
        EXPECT_EQ(c.equal, c.a == c.b) << label;
        EXPECT_EQ(!c.equal, c.a != c.b) << label;
    }
}

TEST(StatValueTest, AsIntGoesTowardZeroAndSaturates) {
    struct Case {
        StatValue value;
        int32_t expected;
    };
    // The fraction is dropped, not rounded down, so -2.7 gives -2. 2147483520 is the largest float
    // below 2^31 and still fits; the next float, 2147483648, is already too large and saturates.
    // NaN has no nearest integer and gives 0.
    const std::vector<Case> cases{
        {StatValue(2.7f), 2},
        {StatValue(-2.7f), -2},
        {StatValue(-0.5f), 0},
        {StatValue(3e9f), kIntMax},
        {StatValue(-3e9f), kIntMin},
        {StatValue(2147483648.0f), kIntMax},
        {StatValue(2147483520.0f), 2147483520},
        {StatValue(-2147483648.0f), kIntMin},
        {StatValue(kInf), kIntMax},
        {StatValue(-kInf), kIntMin},
        {StatValue(kNaN), 0},
        {StatValue(7), 7},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, c.value.AsInt()) << Describe(c.value);
}

TEST(StatValueTest, AsFloatRoundsIntegersToTheNearestFloat) {
    struct Case {
        StatValue value;
        float expected;
    };
    // Floats just above 2^24 are 2 apart, so an odd integer there lies halfway and goes to the
    // neighbour with the even significand: 16777217 down to 16777216, 16777219 up to 16777220.
    const std::vector<Case> cases{
        {StatValue(3), 3.0f},
        {StatValue(16777217), 16777216.0f},
        {StatValue(16777219), 16777220.0f},
        {StatValue(kIntMax), 2147483648.0f},
        {StatValue(1.5f), 1.5f},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, c.value.AsFloat()) << Describe(c.value);
}

TEST(StatValueTest, ToString) {
    struct Case {
        StatValue value;
        const char* expected;
    };
    const std::vector<Case> cases{
        {StatValue(-42), "-42"},
        {StatValue(kIntMin), "-2147483648"},
        {StatValue(1.5f), "1.5"},
        // Shortest text that reads back as the float, not its double expansion.
        {StatValue(0.1f), "0.1"},
        {StatValue(kNaN), "NaN"},
        {StatValue(kInf), "Infinity"},
        {StatValue(-kInf), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.expected, c.value.ToString());
}

TEST(StatValueTest, SavedAsTypeNameAndRawSlot) {
    struct Case {
        StatValue value;
        const char* json;
    };
    // m_IntValue holds the slot for both types, so 1.5f is written as its bits, 1069547520, and
    // -1.5f, with the sign bit set, comes out negative. No decimal rounding can creep in, and the
    // value read back must match bit for bit.
    const std::vector<Case> cases{
        {StatValue(1), R"({"m_Type":"Int","m_IntValue":1})"},
        {StatValue(1.5f), R"({"m_Type":"Float","m_IntValue":1069547520})"},
        {StatValue(-1.5f), R"({"m_Type":"Float","m_IntValue":-1077936128})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.json, platform::SaveJson::Write(ToSave(c.value)));
        auto parsed = platform::SaveJson::Parse(c.json);
        ASSERT_TRUE(parsed) << c.json;
        StatValue read;
        FromSave(*parsed.value, read);
        ExpectSame(c.value, read, c.json);
    }
}

}  // namespace
}  // namespace gatehold
