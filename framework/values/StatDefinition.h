#pragma once
// A stat column: of an item kind or of the user-data schema.
#include <cstdint>
#include <string>
#include <utility>

#include "framework/definitions/BaseDefinition.h"
#include "framework/util/SpriteRef.h"
#include "framework/values/StatValue.h"

namespace gatehold {

class StatDefinition : public BaseDefinition {
public:
    std::string displayName;
    SpriteRef displayIcon;
    StatValueType type = StatValueType::Int;
    // Starting value of a new detail value or user stat.
    StatValue initValue = StatValue(0);
    // The user stat is held encrypted, so it must be an integer.
    bool safe = false;
    // An owned item keeps its own copy of this stat in the save file.
    bool savable = false;
    bool deletable = true;
    int32_t colWidth = 80;

    StatDefinition() = default;
    explicit StatDefinition(std::string statName) : BaseDefinition(std::move(statName)) {}

    template <class V>
    void Visit(V& v) {
        BaseDefinition::Visit(v);
        v("displayName", displayName);
        v("displayIcon", displayIcon.path);
        v("type", type);
        v("initValue", initValue);
        v("safe", safe);
        v("savable", savable);
        v("deletable", deletable);
        v("colWidth", colWidth);
    }
};

}  // namespace gatehold
