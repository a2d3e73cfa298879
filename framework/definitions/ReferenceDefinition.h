#pragma once
// A column that points at an item of another kind.
#include <cstdint>
#include <string>
#include <utility>

#include "framework/definitions/BaseDefinition.h"

namespace gatehold {

class ReferenceDefinition : public BaseDefinition {
public:
    // The item kind whose items the column may point at.
    int32_t itemDefinitionId = 0;
    int32_t colWidth = 80;

    ReferenceDefinition() = default;
    explicit ReferenceDefinition(std::string referenceName) : BaseDefinition(std::move(referenceName)) {}

    template <class V>
    void Visit(V& v) {
        BaseDefinition::Visit(v);
        v("itemDefinitionId", itemDefinitionId);
        v("colWidth", colWidth);
    }
};

}  // namespace gatehold
