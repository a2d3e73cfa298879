/*
 * Checks the shortening of numbers to text with a unit code, the table of those codes, and random
 * whole values. One table of cases covers several input types: a variant holds the value, and
 * Format visits it to call the form for that type with as many arguments as the case sets.
 * Describe labels a failing case in the same way. The table tests then fix how far the codes reach
 * and what happens past the last one.
 */
#include "framework/util/NumberExt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "platform/Random.h"

namespace gatehold {
namespace {

struct ShortCase {
    std::variant<std::string, int32_t, int64_t, double, float> value;
    int digit;  // -1: the form's default
    // A value of -1 leaves the argument out, so the form's own default applies. It has no effect
    // for int32_t values.
    int precision;
    std::string expected;
};

std::string Format(const ShortCase& c) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // The int32_t branch never passes a precision, as that form gives no fraction.
            if constexpr (std::is_same_v<V, int32_t>) {
                return c.digit < 0 ? NumberExt::ToShortString(v) : NumberExt::ToShortString(v, c.digit);
            } else {
                // The digit is tested first, so a case without a digit drops its precision as
                // well.
                if (c.digit < 0) return NumberExt::ToShortString(v);
                if (c.precision < 0) return NumberExt::ToShortString(v, c.digit);
                return NumberExt::ToShortString(v, c.digit, c.precision);
            }
        },
        c.value);
}

std::string Describe(const ShortCase& c) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            std::string kind = std::is_same_v<V, std::string> ? "text" :
                               std::is_same_v<V, int32_t>     ? "int" :
                               std::is_same_v<V, int64_t>     ? "long" :
                               std::is_same_v<V, double>      ? "double" : "float";
            // std::to_string takes no std::string, so text needs its own branch, and if constexpr
            // keeps the other one from being compiled for it.
            if constexpr (std::is_same_v<V, std::string>) return kind + " " + v;
            else return kind + " " + std::to_string(v) + " digit " + std::to_string(c.digit);
        },
        c.value);
}

TEST(NumberExtTest, ToShortString) {
    using L = int64_t;
    // Groups of three digits are cut until the rest fits the digit limit: 1234567 at digit 5
    // becomes 1,234K and at digit 7 stays whole. A minus sign takes up a place, so -1234567 at
    // digit 7 is cut. The fraction comes from the cut digits, padded with zeros: 12345 at digit 3
    // and precision 4 gives 12.3450K. Floating values are rounded first, so 1999.9 turns into 2000
    // and then 2.00K, while the integer 1999 gives 1.99K.
    const std::vector<ShortCase> cases{
        // int: no fraction ever
        {int32_t{999}, -1, -1, "999"},
        {int32_t{1000}, -1, -1, "1K"},
        {int32_t{1234}, -1, -1, "1K"},
        {int32_t{123456}, -1, -1, "123K"},
        {int32_t{1234567}, -1, -1, "1M"},
        {int32_t{0}, -1, -1, "0"},
        {int32_t{12345}, 2, -1, "12345"},
        {int32_t{-1234567}, 7, -1, "-1,234K"},
        // long: the fraction from 1000 on, cut not rounded
        {L{999}, -1, -1, "999"},
        {L{1000}, -1, -1, "1.00K"},
        {L{1234}, -1, -1, "1.23K"},
        {L{1999}, -1, -1, "1.99K"},
        {L{1500000}, -1, -1, "1.50M"},
        {L{123456789}, -1, -1, "123.45M"},
        {L{1000000000}, -1, -1, "1.00B"},
        {L{1000000000000}, -1, -1, "1.00T"},
        {L{1000000000000000}, -1, -1, "1.00aa"},
        {L{1000000000000000000}, -1, -1, "1.00ab"},
        {std::numeric_limits<int64_t>::max(), -1, -1, "9.22ab"},
        {L{1000}, 4, -1, "1,000.00"},
        {L{1000}, 4, 0, "1,000"},
        {L{12345}, 3, 4, "12.3450K"},
        // double and float: rounded half away from zero; the fraction only from 1000 on
        {999.4, -1, -1, "999"},
        {999.5, -1, -1, "1K"},
        {2.5, -1, -1, "3"},
        {1234.5, -1, -1, "1.23K"},
        {-0.4, -1, -1, "0"},
        {250000.0f, 6, 0, "250,000"},
        {1500000.0f, 6, 0, "1,500K"},
        {1999.9f, -1, -1, "2.00K"},
        // text: default digit 4, precision 0
        {std::string("12345"), -1, -1, "12K"},
        {std::string("1234"), -1, -1, "1,234"},
        {std::string("1234567"), 7, 1, "1,234,567.0"},
        {std::string("1234567"), 5, 2, "1,234.56K"},
        {std::string(""), -1, -1, ""},
        {std::string("not a number"), 2, 3, "not a number"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c), c.expected) << Describe(c);
}

TEST(NumberExtTest, CodeTableHasEveryLetterPairInOrder) {
    const auto& codes = NumberExt::ExponentCodes();
    // The empty code, K, M, B and T come first, followed by 26 * 26 = 676 letter pairs, 681 in
    // total. A pair sits at 5 + 26 * first + second, so "ba" is at 31 and "zz" at 680.
    ASSERT_EQ(codes.size(), 681u);
    EXPECT_EQ(codes[0], "");
    EXPECT_EQ(codes[4], "T");
    EXPECT_EQ(codes[5], "aa");
    EXPECT_EQ(codes[30], "az");
    EXPECT_EQ(codes[31], "ba");
    EXPECT_EQ(codes[680], "zz");
}

TEST(NumberExtTest, TextBeyondTheCodeTableIsAnError) {
    const std::string longest(3 * 680 + 3, '9');  // 681 groups, one kept in the head: code 680
    // The head is the three characters 999, and substr(3) skips it to leave the bare code.
    EXPECT_EQ(NumberExt::ToShortString(longest, 3).substr(3), "zz");
    // One more digit needs another group cut, which asks for code 681, one past the last index.
    EXPECT_THROW(NumberExt::ToShortString(longest + "9", 3), std::out_of_range);
}

TEST(NumberExtTest, RandomValueIsAWholeNumberFromTheGivenStream) {
    platform::Random a(6), b(6);
    for (int i = 0; i < 100; ++i) {
        const double v = NumberExt::RandomValue(a);
        // The second stream has the same seed and is stepped in turn, so a draw from another
        // source would make the values differ.
        ASSERT_EQ(v, NumberExt::RandomValue(b));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 2147483647.0 * 1e8);
        ASSERT_EQ(v, std::floor(v));
    }
}

}  // namespace
}  // namespace gatehold
