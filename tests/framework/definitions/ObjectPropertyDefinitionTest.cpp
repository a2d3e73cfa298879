/*
 * Checks that a property column reads and writes through the definition of its own kind: stat,
 * attribute, reference or enumeration. An enumeration column is made from an id and gets its name
 * from the loaded game definitions, so the tests that read such a name write the sample root
 * first.
 */
#include <gtest/gtest.h>

#include "framework/definitions/GameDefinitionAsset.h"
#include "framework/definitions/ObjectPropertyDefinition.h"
#include "tests/framework/DefinitionAssetFolder.h"

namespace gatehold {
namespace {

using ObjectPropertyDefinitionTest = test::DefinitionAssetFolder;

TEST_F(ObjectPropertyDefinitionTest, PropertiesReadAndWriteTheColumnOfItsKind) {
    WriteRoot();
    StatDefinition stat("Level");
    stat.type = StatValueType::Float;
    stat.displayName = "Lv";
    stat.colWidth = 40;
    AttributeDefinition attribute("Portrait");
    attribute.type = AttributeType::Sprite;
    attribute.displayName = "Face";
    ReferenceDefinition reference("Hero");
    reference.colWidth = 60;

    struct Case {
        ObjectPropertyDefinition column;
        const char* name;
        const char* valueType;
        const char* displayName;
        int32_t colWidth;
    };
    // Id 10 is Rarity in the sample, while id 99 belongs to no enumeration and so has an empty
    // name. The attribute and enum columns report a width of 80 because none was set for them.
    Case cases[] = {
        {ObjectPropertyDefinition(stat), "Level", "Float", "Lv", 40},
        {ObjectPropertyDefinition(attribute), "Portrait", "Sprite", "Face", 80},
        {ObjectPropertyDefinition(reference), "Hero", "Item Id", "Item Id", 60},
        {ObjectPropertyDefinition(10), "Rarity", "Enum", "", 80},
        {ObjectPropertyDefinition(99), "", "Enum", "", 80},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.column.Name(), c.name);
        EXPECT_EQ(c.column.ValueType(), c.valueType);
        EXPECT_EQ(c.column.DisplayName(), c.displayName);
        EXPECT_EQ(c.column.ColWidth(), c.colWidth);

        // The setters are called on each kind, even where they must change nothing: an enum column
        // keeps its name, display name and width, and a reference column keeps its fixed display
        // name but takes the new name and width.
        c.column.SetName("Renamed");
        c.column.SetDisplayName("Shown");
        c.column.SetColWidth(7);
        const bool enumColumn = c.column.type == ObjectPropertyType::Enum;
        const bool referenceColumn = c.column.type == ObjectPropertyType::Reference;
        EXPECT_EQ(c.column.Name(), enumColumn ? std::string(c.name) : "Renamed");
        EXPECT_EQ(c.column.DisplayName(), enumColumn ? "" : referenceColumn ? "Item Id" : "Shown");
        EXPECT_EQ(c.column.ColWidth(), enumColumn ? 80 : 7);
    }
}

TEST_F(ObjectPropertyDefinitionTest, AnEnumerationColumnReadsNoNameOnceItsEnumerationIsDeleted) {
    WriteRoot();
    const ObjectPropertyDefinition column(10);
    EXPECT_EQ(column.Name(), "Rarity");
    // The name is looked up at each call and not stored in the column, so removing the enumeration
    // shows at once.
    GameDefinitionAsset::Ins()->enums.clear();
    EXPECT_EQ(column.Name(), "");
}

TEST(ObjectPropertyDefinition, OnlyABlankColumnDrawsIdsForItsDefinitions) {
    const ObjectPropertyDefinition blank;
    EXPECT_EQ(blank.type, ObjectPropertyType::Stat);
    EXPECT_NE(blank.statDefinition.id, 0);
    EXPECT_NE(blank.attributeDefinition.id, 0);
    EXPECT_NE(blank.referenceDefinition.id, 0);

    // A column made from one definition leaves the unused ones at id 0, so no ids are drawn for
    // them.
    const ObjectPropertyDefinition fromAttribute{AttributeDefinition("B")};
    EXPECT_EQ(fromAttribute.type, ObjectPropertyType::Attribute);
    EXPECT_EQ(fromAttribute.statDefinition.id, 0);
    EXPECT_EQ(fromAttribute.referenceDefinition.id, 0);
}

}  // namespace
}  // namespace gatehold
