/*
 * Checks that the id types convert implicitly to and from plain integers and print as that number.
 */
#include <gtest/gtest.h>

#include "framework/items/CurrencyId.h"
#include "framework/items/ItemDefinitionId.h"
#include "framework/items/ItemId.h"

namespace gatehold {
namespace {

// The plain integer parameter makes each call below rely on the implicit conversion.
int32_t Take(int32_t value) { return value; }

TEST(TypedIds, ConvertToAndFromTheirIntegerBothWays) {
    const ItemId item = 7;
    EXPECT_EQ(item.definitionId, -1);
    EXPECT_EQ(item.id, 7);
    EXPECT_EQ(Take(item), 7);
    EXPECT_EQ(item.ToString(), "7");

    const CurrencyId currency = -3;
    EXPECT_EQ(Take(currency), -3);
    EXPECT_EQ(currency.ToString(), "-3");

    const ItemDefinitionId kind = 12;
    EXPECT_EQ(Take(kind), 12);
    EXPECT_EQ(kind.ToString(), "12");
}

}  // namespace
}  // namespace gatehold
