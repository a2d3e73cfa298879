/*
 * Checks how an object definition sorts its mixed list of property columns into lists per kind
 * when written, rebuilds the columns when read, and looks up stats and attributes by id or name.
 * One JSON value joins the two halves of the column test: it is saved from the first object and
 * loaded into a second, empty one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/definitions/BaseObjectDefinition.h"
#include "platform/JsonVisit.h"

namespace gatehold {
namespace {

std::vector<std::string> ColumnNames(const BaseObjectDefinition& definition) {
    std::vector<std::string> names;
    // An enum column is shown by its id, since Name() would need loaded game definitions to find
    // the enumeration.
    for (const auto& column : definition.objectPropertyDefinitions)
        names.push_back(column.type == ObjectPropertyType::Enum ? "enum " + std::to_string(column.enumId) : column.Name());
    return names;
}

TEST(BaseObjectDefinition, ColumnsAreWrittenByKindAndReadBackGroupedByKind) {
    BaseObjectDefinition definition("Hero");
    StatDefinition fixed("C");
    fixed.deletable = false;
    definition.objectPropertyDefinitions.emplace_back(StatDefinition("A"));
    definition.objectPropertyDefinitions.emplace_back(11);
    definition.objectPropertyDefinitions.emplace_back(AttributeDefinition("B"));
    definition.objectPropertyDefinitions.emplace_back(fixed);
    definition.objectPropertyDefinitions.emplace_back(ReferenceDefinition("R"));

    // WriteJson also fills the per-kind lists of the object it writes, so the checks below read
    // them from definition itself and not from the JSON.
    const nlohmann::json saved = platform::WriteJson(definition);
    EXPECT_FALSE(saved.contains("objectPropertyDefinitions"));
    ASSERT_EQ(definition.stats.size(), 2u);
    EXPECT_EQ(definition.stats[0].name, "A");
    EXPECT_EQ(definition.stats[1].name, "C");
    ASSERT_EQ(definition.attributes.size(), 1u);
    EXPECT_EQ(definition.attributes[0].name, "B");
    EXPECT_EQ(definition.enumDefinitionIds, std::vector<int32_t>{11});

    BaseObjectDefinition read;
    platform::ReadJson(saved, read, "test");
    // The order A, enum 11, B, C, R comes back as stats, attributes, references, enums. Within a
    // kind the order stays, so A is before C.
    EXPECT_EQ(ColumnNames(read), (std::vector<std::string>{"A", "C", "B", "R", "enum 11"}));
    // A stat column takes the stat's own deletable flag.
    EXPECT_TRUE(read.objectPropertyDefinitions[0].deletable);
    EXPECT_FALSE(read.objectPropertyDefinitions[1].deletable);
}

TEST(BaseObjectDefinition, LookupsTakeTheFirstExactMatchOrNone) {
    BaseObjectDefinition definition;
    StatDefinition first("Level"), second("Level"), other("Speed");
    // Two stats share both id and name, so comparing addresses shows which of them was found.
    first.id = 5;
    second.id = 5;
    other.id = 6;
    definition.stats = {first, second, other};
    AttributeDefinition name("Name");
    name.id = 9;
    definition.attributes = {name};

    EXPECT_EQ(definition.FindStat(5), &definition.stats[0]);
    EXPECT_EQ(definition.FindStat("Level"), &definition.stats[0]);
    EXPECT_EQ(definition.FindStat("Speed"), &definition.stats[2]);
    EXPECT_EQ(definition.FindStat("level"), nullptr);
    EXPECT_EQ(definition.FindStat(7), nullptr);
    EXPECT_EQ(definition.FindAttribute(9), &definition.attributes[0]);
    EXPECT_EQ(definition.FindAttribute("Name"), &definition.attributes[0]);
    EXPECT_EQ(definition.FindAttribute("name"), nullptr);
    EXPECT_EQ(definition.FindAttribute(5), nullptr);
}

}  // namespace
}  // namespace gatehold
