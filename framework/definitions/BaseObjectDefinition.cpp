/*
 * Looks up stats and attributes, and converts a record between its four typed column lists and the
 * single authoring list. OnBeforeSerialize fills the four from the one and OnAfterDeserialize goes
 * the other way; each empties its target first, so the source list has to be current when either
 * runs. The lookups read the typed lists alone, so a column added to objectPropertyDefinitions is
 * not found until OnBeforeSerialize has run.
 */
#include "framework/definitions/BaseObjectDefinition.h"

namespace gatehold {
namespace {

// The key field comes in as a member pointer, so one scan serves ids and names. The result points
// into the vector and dangles once that list is refilled.
template <class R, class K>
const R* First(const std::vector<R>& list, const K& key, K R::*field) {
    for (const R& r : list)
        if (r.*field == key) return &r;
    return nullptr;
}

}  // namespace

const StatDefinition* BaseObjectDefinition::FindStat(int32_t statId) const {
    return First<StatDefinition, int32_t>(stats, statId, &StatDefinition::id);
}

const StatDefinition* BaseObjectDefinition::FindStat(const std::string& statName) const {
    return First<StatDefinition, std::string>(stats, statName, &StatDefinition::name);
}

const AttributeDefinition* BaseObjectDefinition::FindAttribute(int32_t attributeId) const {
    return First<AttributeDefinition, int32_t>(attributes, attributeId, &AttributeDefinition::id);
}

const AttributeDefinition* BaseObjectDefinition::FindAttribute(const std::string& attributeName) const {
    return First<AttributeDefinition, std::string>(attributes, attributeName, &AttributeDefinition::name);
}

void BaseObjectDefinition::OnBeforeSerialize() {
    stats.clear();
    attributes.clear();
    refs.clear();
    enumDefinitionIds.clear();
    for (const ObjectPropertyDefinition& column : objectPropertyDefinitions) {
        switch (column.type) {
            case ObjectPropertyType::Stat:
                stats.push_back(column.statDefinition);
                break;
            case ObjectPropertyType::Attribute:
                attributes.push_back(column.attributeDefinition);
                break;
            case ObjectPropertyType::Reference:
                refs.push_back(column.referenceDefinition);
                break;
            case ObjectPropertyType::Enum:
                enumDefinitionIds.push_back(column.enumId);
                break;
        }
    }
}

// Mixed kinds come back grouped: stat A, enum 5, stat B is written and read back as A, B, 5.
void BaseObjectDefinition::OnAfterDeserialize() {
    objectPropertyDefinitions.clear();
    objectPropertyDefinitions.reserve(stats.size() + attributes.size() + refs.size() + enumDefinitionIds.size());
    for (const StatDefinition& stat : stats) objectPropertyDefinitions.emplace_back(stat);
    for (const AttributeDefinition& attribute : attributes) objectPropertyDefinitions.emplace_back(attribute);
    for (const ReferenceDefinition& reference : refs) objectPropertyDefinitions.emplace_back(reference);
    for (int32_t enumId : enumDefinitionIds) objectPropertyDefinitions.emplace_back(enumId);
}

}  // namespace gatehold
