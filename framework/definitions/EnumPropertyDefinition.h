#pragma once
// An enumeration column as the authoring tool lists it; nothing reads it during play.
#include <cstdint>
#include <string>
#include <utility>

#include "framework/definitions/BaseDefinition.h"

namespace gatehold {

class EnumPropertyDefinition : public BaseDefinition {
public:
    int32_t enumDefinitionId = 0;
    int32_t colWidth = 80;

    EnumPropertyDefinition() = default;
    explicit EnumPropertyDefinition(std::string propertyName) : BaseDefinition(std::move(propertyName)) {}

    template <class V>
    void Visit(V& v) {
        BaseDefinition::Visit(v);
        v("enumDefinitionId", enumDefinitionId);
        v("colWidth", colWidth);
    }
};

}  // namespace gatehold
