/*
 * Pins the text that card numbers turn into, using tables of values and expected strings. A plain
 * number, a number in a format and a number with a unit are checked in turn, and the last two meet
 * where a unit that holds digit places is treated as a format.
 */
#include "progression/cards/CardNumbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace gatehold {
namespace {

TEST(CardNumbers, PlainNumbersReadAsTheShortestTextOfTheirFloat) {
    // 0.1f widened to double is about 0.10000000149, so a text made at double precision would not
    // read "0.1".
    const std::pair<double, const char*> cases[] = {
        {20, "20"}, {1.5, "1.5"}, {0.125, "0.125"}, {1.25f, "1.25"}, {0.1f, "0.1"}, {-3, "-3"}, {0, "0"}, {-0.0, "0"},
        {123456, "123456"}, {1e300, "1e+300"}, {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(CardNumbers::Plain(value), text) << value;
}

TEST(CardNumbers, FormatsAndUnits) {
    struct Case {
        double value;
        const char* format;
        const char* formatted;
    };
    const Case cases[] = {
        {0.125, "0%", "13%"},      // halves away from zero
        {1.255, "0.00", "1.25"},   // 1.255 is just below the half in binary
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.001, "0", "0"},        // never "-0"
        {12, "x0 dmg", "x12 dmg"},  // literal text around the digits
        {7, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(CardNumbers::Formatted(c.value, c.format), c.formatted);
        // The format "" has no digit place, so its row checks Formatted alone: as a unit, "" gives
        // "7" below, not an empty text.
        if (std::string(c.format).find_first_of("0#") != std::string::npos) {
            EXPECT_EQ(CardNumbers::WithUnit(c.value, c.format), c.formatted) << "a unit holding digit places is a format";
        }
    }
    EXPECT_EQ(CardNumbers::WithUnit(12, "dmg/s"), "12 dmg/s");
    EXPECT_EQ(CardNumbers::WithUnit(4, "s"), "4s");
    EXPECT_EQ(CardNumbers::WithUnit(0.5, "%"), "50%");
    EXPECT_EQ(CardNumbers::WithUnit(7, ""), "7");
}

}  // namespace
}  // namespace gatehold
