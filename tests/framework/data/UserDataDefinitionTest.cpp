/*
 * Checks that Init() on a schema with no stats adds two built-in ones, and that it leaves a schema
 * with a stat of its own alone.
 */
#include <gtest/gtest.h>

#include "framework/data/UserDataDefinition.h"

namespace gatehold {
namespace {

TEST(UserDataDefinition, AnEmptySchemaGainsLevelAndVipAndAFilledOneIsKept) {
    UserDataDefinition empty;
    empty.Init();
    ASSERT_EQ(empty.stats.size(), 2u);
    EXPECT_EQ(empty.stats[0].name, "Level");
    EXPECT_EQ(empty.stats[0].displayName, "Level");
    EXPECT_EQ(empty.stats[0].initValue, StatValue(1));
    EXPECT_FALSE(empty.stats[0].deletable);
    EXPECT_EQ(empty.stats[1].name, "Vip");
    EXPECT_EQ(empty.stats[1].initValue, StatValue(0));
    // The id values are left open here; what counts is that the two differ.
    EXPECT_NE(empty.stats[0].id, empty.stats[1].id);
    // The column list is rebuilt, so the built-in stats are written with the schema.
    EXPECT_EQ(empty.objectPropertyDefinitions.size(), 2u);

    UserDataDefinition filled;
    filled.stats.push_back(StatDefinition("Trophy"));
    // A single stat is enough to keep the built-ins out, so the rebuilt column list has one entry.
    filled.Init();
    ASSERT_EQ(filled.stats.size(), 1u);
    EXPECT_EQ(filled.stats[0].name, "Trophy");
    EXPECT_EQ(filled.objectPropertyDefinitions.size(), 1u);
}

}  // namespace
}  // namespace gatehold
