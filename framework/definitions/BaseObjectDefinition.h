#pragma once
// A definition with columns: stats, attributes, references to other items and enumerations.
// Base of the item kinds and of the user-data schema.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/values/AttributeDefinition.h"
#include "framework/definitions/BaseDefinition.h"
#include "framework/definitions/ObjectPropertyDefinition.h"
#include "framework/definitions/ReferenceDefinition.h"
#include "framework/values/StatDefinition.h"

namespace gatehold {

class BaseObjectDefinition : public BaseDefinition {
public:
    std::vector<StatDefinition> stats;
    std::vector<AttributeDefinition> attributes;
    std::vector<ReferenceDefinition> refs;
    // Ids of enumerations of the root definitions asset.
    std::vector<int32_t> enumDefinitionIds;
    // Not saved: every column as one list, for the authoring view. Rebuilt after every read;
    // it is what gets written, so code that edits the four lists directly calls
    // OnAfterDeserialize before the record is written or cloned.
    std::vector<ObjectPropertyDefinition> objectPropertyDefinitions;

    BaseObjectDefinition() = default;
    explicit BaseObjectDefinition(std::string definitionName) : BaseDefinition(std::move(definitionName)) {}

    // The first column with that id or exact name; none when there is none.
    const StatDefinition* FindStat(int32_t statId) const;
    const StatDefinition* FindStat(const std::string& statName) const;
    const AttributeDefinition* FindAttribute(int32_t attributeId) const;
    const AttributeDefinition* FindAttribute(const std::string& attributeName) const;

    // Refills the four lists from the column list, grouped by kind in column order; a column of
    // an unknown kind is dropped. Runs before every JSON write of the record.
    virtual void OnBeforeSerialize();
    // Rebuilds the column list: stats, then attributes, references, enumerations. Runs after
    // every JSON read of the record.
    virtual void OnAfterDeserialize();

    template <class V>
    void Visit(V& v) {
        if constexpr (kIsRecordWriter<V>) OnBeforeSerialize();
        BaseDefinition::Visit(v);
        v("stats", stats);
        v("attributes", attributes);
        v("refs", refs);
        v("enumDefinitionIds", enumDefinitionIds);
        if constexpr (kIsRecordReader<V>) OnAfterDeserialize();
    }
};

}  // namespace gatehold
