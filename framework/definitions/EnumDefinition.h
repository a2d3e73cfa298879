#pragma once
// An authored enumeration; the game matches it by name ("Rarity", "TargetType").
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/definitions/BaseDefinition.h"

namespace gatehold {

class EnumDefinition : public BaseDefinition {
public:
    // Its values, in order.
    std::vector<std::string> stringList;
    int32_t colWidth = 80;

    EnumDefinition() = default;
    explicit EnumDefinition(std::string enumName) : BaseDefinition(std::move(enumName)) {}

    template <class V>
    void Visit(V& v) {
        BaseDefinition::Visit(v);
        v("stringList", stringList);
        v("colWidth", colWidth);
    }
};

}  // namespace gatehold
