/*
 * Presents a column of any kind through one set of accessors for the authoring view. The object
 * embeds a stat, an attribute and a reference definition plus an enumeration id, and `type`
 * decides which of them each accessor reads or writes. The converting constructors set the type
 * together with the matching part and leave the others default-built. Setters without a matching
 * field do nothing, and the getters then return a fixed text, an empty value or a default width.
 */
#include "framework/definitions/ObjectPropertyDefinition.h"

#include "framework/definitions/GameDefinitionAsset.h"

namespace gatehold {
namespace {

const char* TypeText(StatValueType type) { return type == StatValueType::Float ? "Float" : "Int"; }

}  // namespace

// Each embedded definition gets its own new id, so the column has one whichever of the three kinds
// it is given.
ObjectPropertyDefinition::ObjectPropertyDefinition() {
    statDefinition.id = BaseData::NewId();
    attributeDefinition.id = BaseData::NewId();
    referenceDefinition.id = BaseData::NewId();
}

// The stat is copied with its id, so rebuilding the column list keeps ids stable. Only stats pass
// on a deletable flag; the other constructors leave the member's default.
ObjectPropertyDefinition::ObjectPropertyDefinition(const StatDefinition& stat)
    : type(ObjectPropertyType::Stat), statDefinition(stat), deletable(stat.deletable) {}

ObjectPropertyDefinition::ObjectPropertyDefinition(const AttributeDefinition& attribute)
    : type(ObjectPropertyType::Attribute), attributeDefinition(attribute) {}

ObjectPropertyDefinition::ObjectPropertyDefinition(const ReferenceDefinition& reference)
    : type(ObjectPropertyType::Reference), referenceDefinition(reference) {}

ObjectPropertyDefinition::ObjectPropertyDefinition(int32_t enumDefinitionId)
    : type(ObjectPropertyType::Enum), enumId(enumDefinitionId) {}

// An enumeration column stores no name. It is looked up through the root asset on each call, so
// renaming the enumeration shows at once; a missing root or unknown id gives an empty string.
std::string ObjectPropertyDefinition::Name() const {
    switch (type) {
        case ObjectPropertyType::Stat:
            return statDefinition.name;
        case ObjectPropertyType::Attribute:
            return attributeDefinition.name;
        case ObjectPropertyType::Reference:
            return referenceDefinition.name;
        case ObjectPropertyType::Enum: {
            const GameDefinitionAsset* root = GameDefinitionAsset::Ins();
            const EnumDefinition* found = root ? root->FindEnum(enumId) : nullptr;
            return found ? found->name : "";
        }
    }
    // Reached when `type` holds a number that matches none of the cases.
    return "";
}

void ObjectPropertyDefinition::SetName(const std::string& value) {
    switch (type) {
        case ObjectPropertyType::Stat:
            statDefinition.name = value;
            break;
        case ObjectPropertyType::Attribute:
            attributeDefinition.name = value;
            break;
        case ObjectPropertyType::Reference:
            referenceDefinition.name = value;
            break;
        // The name belongs to the enumeration, which other columns may share, so the new value is
        // ignored.
        case ObjectPropertyType::Enum:
            break;
    }
}

std::string ObjectPropertyDefinition::ValueType() const {
    switch (type) {
        case ObjectPropertyType::Stat:
            return TypeText(statDefinition.type);
        case ObjectPropertyType::Attribute:
            return ToString(attributeDefinition.type);
        case ObjectPropertyType::Reference:
            return "Item Id";
        case ObjectPropertyType::Enum:
            return "Enum";
    }
    return "";
}

std::string ObjectPropertyDefinition::DisplayName() const {
    switch (type) {
        case ObjectPropertyType::Stat:
            return statDefinition.displayName;
        case ObjectPropertyType::Attribute:
            return attributeDefinition.displayName;
        // References show a fixed text here, and SetDisplayName accordingly ignores them.
        case ObjectPropertyType::Reference:
            return "Item Id";
        case ObjectPropertyType::Enum:
            break;
    }
    return "";
}

void ObjectPropertyDefinition::SetDisplayName(const std::string& value) {
    if (type == ObjectPropertyType::Stat) statDefinition.displayName = value;
    if (type == ObjectPropertyType::Attribute) attributeDefinition.displayName = value;
}

// References and enumerations have no icon and give an empty SpriteRef.
SpriteRef ObjectPropertyDefinition::DisplayIcon() const {
    if (type == ObjectPropertyType::Stat) return statDefinition.displayIcon;
    if (type == ObjectPropertyType::Attribute) return attributeDefinition.displayIcon;
    return {};
}

void ObjectPropertyDefinition::SetDisplayIcon(const SpriteRef& value) {
    if (type == ObjectPropertyType::Stat) statDefinition.displayIcon = value;
    if (type == ObjectPropertyType::Attribute) attributeDefinition.displayIcon = value;
}

int32_t ObjectPropertyDefinition::ColWidth() const {
    switch (type) {
        case ObjectPropertyType::Stat:
            return statDefinition.colWidth;
        case ObjectPropertyType::Attribute:
            return attributeDefinition.colWidth;
        case ObjectPropertyType::Reference:
            return referenceDefinition.colWidth;
        case ObjectPropertyType::Enum:
            break;
    }
    // Enumeration columns end up here: the column keeps no width, and the colWidth of the
    // EnumDefinition is not consulted.
    return 80;
}

// A width set on an enumeration column is dropped, so ColWidth goes on returning 80 for it.
void ObjectPropertyDefinition::SetColWidth(int32_t value) {
    if (type == ObjectPropertyType::Stat) statDefinition.colWidth = value;
    if (type == ObjectPropertyType::Attribute) attributeDefinition.colWidth = value;
    if (type == ObjectPropertyType::Reference) referenceDefinition.colWidth = value;
}

}  // namespace gatehold
