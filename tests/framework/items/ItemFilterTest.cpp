/*
 * Tests that an item filter's lists, which may repeat a key, stay in step with the index used for
 * lookup by stat name or enumeration id. Filters arrive either from JSON or through the Add
 * methods, and in both cases the latest one for a key is the one found.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/items/ItemFilter.h"
#include "platform/JsonVisit.h"

namespace gatehold {
namespace {

StatFilter Level(int32_t value) {
    StatFilter filter("Level");
    filter.type = CompareType::GreaterOrEqual;
    filter.value = StatValue(value);
    return filter;
}

TEST(ItemFilter, AfterAReadTheLaterFilterOfAKeyIsTheIndexedOne) {
    ItemFilter filter;
    platform::ReadJson(nlohmann::json::parse(R"({
        "statFilters": [{"name": "Level", "value": {"m_IntValue": 1}}, {"name": "Level", "value": {"m_IntValue": 2}}],
        "enumFilters": [{"enumDefinitionId": 10, "value": "Rare"}]})"),
                       filter, "filter");
    EXPECT_EQ(filter.GetStatFilter("Level").value, StatValue(2));
    EXPECT_EQ(filter.GetEnumFilter(10).value, "Rare");
    // The JSON leaves this field out, so it keeps its default of -1.
    EXPECT_EQ(filter.itemDefininitionId, -1);

    StatFilter found;
    EXPECT_TRUE(filter.TryGetStatFilter("Level", found));
    EXPECT_EQ(found.value, StatValue(2));
    // Keys match by exact case. The Try methods report a miss by returning false, the Get methods
    // by throwing.
    EXPECT_FALSE(filter.TryGetStatFilter("level", found));
    EnumFilter missing;
    EXPECT_FALSE(filter.TryGetEnumFilter(11, missing));
    EXPECT_THROW(filter.GetStatFilter("Speed"), std::out_of_range);
    EXPECT_THROW(filter.GetEnumFilter(11), std::out_of_range);
}

TEST(ItemFilter, RemovingAKeyDropsTheIndexedFilterAndKeepsTheOthers) {
    ItemFilter filter;
    filter.AddStatFilter(Level(1));
    filter.AddStatFilter(StatFilter("Speed"));
    filter.AddStatFilter(Level(2));
    // The index points Level at the filter with 2, so that one goes. The earlier one with 1 stays
    // in the list but does not take its place in the index.
    filter.RemoveStatFilter("Level");
    ASSERT_EQ(filter.statFilters.size(), 2u);
    EXPECT_EQ(filter.statFilters[0].value, StatValue(1));
    EXPECT_EQ(filter.statFilters[1].name, "Speed");
    StatFilter found;
    EXPECT_FALSE(filter.TryGetStatFilter("Level", found));
    // Not indexed any more: nothing else goes.
    filter.RemoveStatFilter("Level");
    EXPECT_EQ(filter.statFilters.size(), 2u);

    filter.AddEnumFilter(EnumFilter(10));
    filter.RemoveEnumFilter(10);
    EXPECT_TRUE(filter.enumFilters.empty());
    EXPECT_TRUE(filter.EnumFilters().empty());
}

}  // namespace
}  // namespace gatehold
