/*
 * Checks whether a stat detail passes a filter, which compares the detail's value with its own by
 * one of several relations. Two small builders make the filter and the detail under the same name,
 * so a case states just the relation and the two values. One test covers the outcomes, the other
 * the cast error raised when a relational filter meets a Float.
 */
#include <gtest/gtest.h>

#include "framework/values/StatFilter.h"

namespace gatehold {
namespace {

StatFilter Filter(CompareType type, StatValue value) {
    StatFilter filter("Level");
    filter.type = type;
    filter.value = value;
    return filter;
}

StatDetail Stat(StatValue value) {
    StatDetail stat("Level");
    stat.value = value;
    return stat;
}

TEST(StatFilter, ComparesTheDetailsValueAgainstTheFilters) {
    struct Case {
        CompareType type;
        StatValue filter;
        StatValue stat;
        bool satisfied;
    };
    // The stat stands on the left: Greater with filter 3 passes a stat of 4 but not 3. Equal gives
    // false for Int 3 against Float 3.0 instead of throwing, and All passes a Float too, as no
    // integer is needed. The cast value 9 lets -100 pass just as All does.
    const Case cases[] = {
        {CompareType::GreaterOrEqual, StatValue(3), StatValue(3), true},
        {CompareType::GreaterOrEqual, StatValue(3), StatValue(4), true},
        {CompareType::GreaterOrEqual, StatValue(3), StatValue(2), false},
        {CompareType::Greater, StatValue(3), StatValue(3), false},
        {CompareType::Greater, StatValue(3), StatValue(4), true},
        {CompareType::LessThan, StatValue(3), StatValue(2), true},
        {CompareType::LessThan, StatValue(3), StatValue(3), false},
        {CompareType::LessOrEqual, StatValue(3), StatValue(3), true},
        {CompareType::LessOrEqual, StatValue(3), StatValue(4), false},
        {CompareType::LessThan, StatValue(-1), StatValue(-2), true},
        {CompareType::Equal, StatValue(3), StatValue(3), true},
        {CompareType::Equal, StatValue(3), StatValue(3.0f), false},
        {CompareType::Equal, StatValue(2.5f), StatValue(2.5f), true},
        {CompareType::All, StatValue(3), StatValue(-100), true},
        {CompareType::All, StatValue(3), StatValue(1.5f), true},
        {static_cast<CompareType>(9), StatValue(3), StatValue(-100), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " filter " << c.filter.ToString()
                                        << " stat " << c.stat.ToString());
        EXPECT_EQ(Filter(c.type, c.filter).Satify(Stat(c.stat)), c.satisfied);
    }
}

TEST(StatFilter, ARelationalFilterOnAFloatFailsWithTheCastError) {
    try {
        Filter(CompareType::Greater, StatValue(3)).Satify(Stat(StatValue(4.0f)));
        FAIL() << "expected InvalidCastError";
    } catch (const InvalidCastError& e) {
        EXPECT_STREQ(e.what(), "Cannot cast this StatValue instance into an integer, because it contains a Float value.");
    }
    // The Float may sit on either side: here the filter holds it and the stat is an Int.
    EXPECT_THROW(Filter(CompareType::LessThan, StatValue(3.0f)).Satify(Stat(StatValue(4))), InvalidCastError);
}

}  // namespace
}  // namespace gatehold
