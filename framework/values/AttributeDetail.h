#pragma once
// One attribute value of a detail, keyed by the attribute column's name.
#include <string>
#include <utility>

#include "framework/values/AttributeDefinition.h"
#include "framework/values/AttributeValue.h"

namespace gatehold {

class AttributeDetail {
public:
    std::string name;
    AttributeValue value;

    AttributeDetail() = default;
    // The column's name and an empty value of its kind (the column's initValue is not copied).
    explicit AttributeDetail(const AttributeDefinition& definition)
        : name(definition.name), value(definition.type) {}

    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("value", value);
    }
};

}  // namespace gatehold
