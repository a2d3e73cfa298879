#pragma once
// One column of an object definition, of any kind, as the authoring view lists them. Held only
// in memory: the saved form is the definition's four kind lists.
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "framework/values/AttributeDefinition.h"
#include "framework/definitions/ReferenceDefinition.h"
#include "framework/util/SpriteRef.h"
#include "framework/values/StatDefinition.h"
#include "platform/JsonTypes.h"

namespace gatehold {

enum class ObjectPropertyType : int32_t { Stat = 0, Attribute = 1, Reference = 2, Enum = 3 };

class ObjectPropertyDefinition {
public:
    ObjectPropertyType type = ObjectPropertyType::Stat;
    StatDefinition statDefinition;
    AttributeDefinition attributeDefinition;
    ReferenceDefinition referenceDefinition;
    bool deletable = true;
    int32_t enumId = 0;

    // A stat column whose three blank definitions each have a fresh id.
    ObjectPropertyDefinition();
    explicit ObjectPropertyDefinition(const StatDefinition& stat);
    explicit ObjectPropertyDefinition(const AttributeDefinition& attribute);
    explicit ObjectPropertyDefinition(const ReferenceDefinition& reference);
    // An enumeration column of the root asset's enumeration with that id.
    explicit ObjectPropertyDefinition(int32_t enumDefinitionId);

    // Each reads or writes the column of the current type. Name of an enumeration column is the
    // root asset's enumeration's name ("" once it is gone); the other properties of enumeration
    // and reference columns read fixed texts ("Enum", "Item Id"), none or 80, and ignore writes.
    std::string Name() const;
    void SetName(const std::string& value);
    std::string ValueType() const;
    std::string DisplayName() const;
    void SetDisplayName(const std::string& value);
    SpriteRef DisplayIcon() const;
    void SetDisplayIcon(const SpriteRef& value);
    int32_t ColWidth() const;
    void SetColWidth(int32_t value);
};

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::ObjectPropertyType> {
    static constexpr bool kNamed = true;
    static constexpr std::array<std::pair<gatehold::ObjectPropertyType, const char*>, 4> kValues{
        {{gatehold::ObjectPropertyType::Stat, "Stat"},
         {gatehold::ObjectPropertyType::Attribute, "Attribute"},
         {gatehold::ObjectPropertyType::Reference, "Reference"},
         {gatehold::ObjectPropertyType::Enum, "Enum"}}};
};
}  // namespace gatehold::platform
