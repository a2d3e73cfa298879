#pragma once
// One reference value of a detail: the item it points at.
#include <cstdint>
#include <string>

#include "framework/definitions/ReferenceDefinition.h"

namespace gatehold {

struct ReferenceDetail {
    std::string name;
    int32_t itemDefinitionId = 0;
    // The id of the chosen item detail; set by the author.
    int32_t referenceId = 0;

    ReferenceDetail() = default;
    explicit ReferenceDetail(const ReferenceDefinition& definition)
        : name(definition.name), itemDefinitionId(definition.itemDefinitionId) {}

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("itemDefinitionId", itemDefinitionId);
        v("referenceId", referenceId);
    }
};

}  // namespace gatehold
