#pragma once
// A user attribute as the user-data block holds it.
#include <string>

#include "framework/values/AttributeValue.h"

namespace gatehold {

struct AttributeData {
    std::string name;  // not saved: filled in from the attribute definitions at load
    AttributeValue value;

    AttributeData() = default;
    explicit AttributeData(AttributeType type) : value(type) {}

    template <class V>
    void Visit(V& v) {
        v("value", value);
    }
};

}  // namespace gatehold
