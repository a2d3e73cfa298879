#pragma once
// An attribute column (a typed text, sprite or template value) of an item kind or of the
// user-data schema.
#include <cstdint>
#include <string>
#include <utility>

#include "framework/values/AttributeValue.h"
#include "framework/definitions/BaseData.h"
#include "framework/util/SpriteRef.h"

namespace gatehold {

class AttributeDefinition : public BaseData {
public:
    std::string displayName;
    SpriteRef displayIcon;
    AttributeType type = AttributeType::String;
    // Authored, but new values start empty of `type` instead.
    AttributeValue initValue;
    int32_t colWidth = 80;

    AttributeDefinition() = default;
    explicit AttributeDefinition(std::string attributeName) : BaseData(std::move(attributeName)) {}

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("displayName", displayName);
        v("displayIcon", displayIcon.path);
        v("type", type);
        v("initValue", initValue);
        v("colWidth", colWidth);
    }
};

}  // namespace gatehold
